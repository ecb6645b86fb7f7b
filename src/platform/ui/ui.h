// platform/ui owns the user interface model: canvases, rect transforms and their layout in
// screen pixels, graphics (images with fills, text labels), controls (buttons, sliders,
// scrollbars, input fields, drop-downs), canvas groups, and the pointer pass that lets touches
// and clicks hit the UI before the world. It reads platform/input; it draws nothing and knows no
// GL or window: the renderer reads UI::BuildDrawList. Tweens animate it through the plain
// setters of the components.
//
// Each frame, in the Input phase right after the input state is updated, every pointer (touch or
// left mouse button) is hit-tested against the screen canvases: the topmost raycast-target
// graphic under it (canvas order, then hierarchy order, later drawn = on top; canvas groups may
// stop hits) takes it. A control (the nearest one above that graphic) is pressed when the pointer
// comes down on it and clicked when it goes up over the same control while interactable.
#pragma once

#include <string>
#include <string_view>

#include "platform/input/input.h"
#include "platform/math/types.h"
#include "platform/ui/draw_list.h"

namespace wisp {

class Graphic;
class InputField;

class UI {
 public:
  // True while the pointer (a touch's finger id, or Input::kMouseFingerId for the mouse) is over
  // a raycast-target graphic, or came down on the UI and is still held (its release frame
  // included): game code ignores such touches.
  static bool IsPointerOverUI(int pointerId = Input::kMouseFingerId);
  // The topmost raycast-target graphic of the screen canvases under a pixel, or null.
  static Graphic* Raycast(Vec2 pixels);
  // The graphic the pointer came down on, while it is held (its release frame included).
  static Graphic* PressedGraphic(int pointerId);
  // The pointer came down on an interactable control (a button, slider, field…), which handled
  // it; true while it is held and on its release frame.
  static bool CameDownOnControl(int pointerId);

  // Clicks the active, interactable Button whose object has this name and of which some part
  // shows (not scrolled out of a scroll view). False, with the reason in `reason`, when there is
  // none.
  static bool PressButton(std::string_view name, std::string* reason = nullptr);

  // The input field being edited, or null (the window shows the on-screen keyboard meanwhile).
  static InputField* focusedInputField();

  // Fills `out` with what to draw now.
  static void BuildDrawList(UiDrawList& out);

  // Forgets pointers in progress, the field being edited and the open drop-down (tests).
  static void Reset();
};

}  // namespace wisp
