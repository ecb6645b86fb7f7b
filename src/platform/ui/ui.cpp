/*
 * Answers the game's questions about pointers and the edited field by passing them to EventSystem,
 * which holds that state, and lets a caller press a button by its object's name.
 */
#include "platform/ui/ui.h"

#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_view.h"

namespace wisp {

bool UI::IsPointerOverUI(int pointerId) { return EventSystem::IsPointerOverUI(pointerId); }
Graphic* UI::Raycast(Vec2 pixels) { return EventSystem::Raycast(pixels); }
Graphic* UI::PressedGraphic(int pointerId) { return EventSystem::PressedGraphic(pointerId); }
bool UI::CameDownOnControl(int pointerId) { return EventSystem::CameDownOnControl(pointerId); }
InputField* UI::focusedInputField() { return EventSystem::focused(); }
void UI::Reset() { EventSystem::Reset(); }

bool UI::PressButton(std::string_view name, std::string* reason) {
  // These record why each button of that name was passed over; the search goes on, as a later
  // namesake may still accept the press.
  bool inactive = false, notInteractable = false, scrolledOut = false;
  for (Button* b : SceneManager::Get().FindObjectsOfType<Button>(true)) {
    if (b->gameObject().name() != name) continue;
    if (!b->isActiveAndEnabled())
      inactive = true;
    else if (ScrollView::IsScrolledOut(b->gameObject()))
      scrolledOut = true;  // a finger could not reach it either
    else if (b->Press())
      return true;
    else
      notInteractable = true;
  }
  if (reason) {
    // The reason nearest to success wins: with one namesake inactive and another not interactable,
    // the caller reads "is not interactable".
    const std::string quoted = "\"" + std::string(name) + "\"";
    *reason = notInteractable ? "button " + quoted + " is not interactable"
              : scrolledOut   ? "button " + quoted + " is scrolled out of its view"
              : inactive      ? "button " + quoted + " is not active"
                              : "no button named " + quoted;
  }
  return false;
}

}  // namespace wisp
