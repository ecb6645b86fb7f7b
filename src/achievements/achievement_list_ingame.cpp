/*
 * Fills and lays out the achievements window from the store's definitions and states. Opening it
 * or changing the filter marks the old entries for destruction and instantiates one entry per
 * matching achievement. While the window is open, LateUpdate lays the entries out every frame, but
 * nothing here refreshes their contents until the list is filled again.
 */
#include "achievements/achievement_list_ingame.h"

#include <algorithm>

#include "achievements/achievement_manager.h"
#include "achievements/ui_achievement.h"
#include "core/level_session.h"
#include "core/main_menu_manager.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"

namespace wisp {

namespace {
// Unset references are skipped, so a window authored without some of its parts still opens and
// closes.
template <class C>
void Show(const Ref<C>& ref, bool shown) {
  if (C* c = ref.get()) c->gameObject().SetActive(shown);
}
void Show(const Ref<Object>& ref, bool shown) {
  if (Object* o = ref.get()) o->SetActive(shown);
}

// Matches the exact option text, so renaming an option in the drop-down means changing it here
// too; unknown text lets nothing through and gives an empty list.
bool PassesFilter(const std::string& filter, const AchievementState& state) {
  return filter == "All" || (filter == "Achieved" && state.Achieved) || (filter == "Unachieved" && !state.Achieved);
}
}  // namespace

void AchievenmentListIngame::Update() {
  if (OpenMenuKey != KeyCode::None && Input::GetKeyDown(OpenMenuKey)) ToggleWindow();
}

void AchievenmentListIngame::OpenWindow() {
  Show(closeButton, true);
  MenuOpen = true;
  Show(Menu, true);
  // The drop-down returns to its first option without notifying, since the list is filled
  // explicitly just below.
  if (Dropdown* filter = Filter.get()) filter->SetValueWithoutNotify(0);
  AddAchievements("All");
}

void AchievenmentListIngame::CloseWindow() {
  MenuOpen = false;
  Show(Menu, false);
  if (MainMenuManager* menu = LevelSession::Menu()) menu->CloseAchievements();
  Show(closeButton, false);
}

void AchievenmentListIngame::ToggleWindow() {
  if (MenuOpen) CloseWindow();
  else OpenWindow();
}

void AchievenmentListIngame::ChangeFilter() {
  const Dropdown* filter = Filter.get();
  const std::string* chosen = filter ? filter->chosenText() : nullptr;
  // Without a drop-down or a chosen option the full list is shown.
  AddAchievements(chosen ? *chosen : std::string("All"));
}

void AchievenmentListIngame::AddAchievements(const std::string& filter) {
  AchievementManager* store = AchievementManager::instance();
  RectTransform* content = scrollContent.get();
  // Old entries go before the store is tested, so without a store the list ends up empty rather
  // than stale. They can remain among the children for a while after Destroy, which is why
  // LayOutEntries tests for it.
  if (content)
    for (Transform* entry : content->transform().children()) Destroy(entry->gameObject());
  if (!store) return;
  if (Text* count = CountText.get())
    count->SetText(std::to_string(store->GetAchievedCount()) + " / " + std::to_string(store->States.size()));
  if (Text* complete = CompleteText.get())
    complete->SetText("Done (" + AchievementNumber(store->GetAchievedPercentage()) + "%)");
  // Guards the paired indexing below in case the two lists differ in length.
  const size_t n = std::min(store->AchievementList.size(), store->States.size());
  for (size_t i = 0; i < n; ++i)
    if (PassesFilter(filter, store->States[i])) AddAchievementToUI(store->AchievementList[i], store->States[i]);
  if (wisp::Scrollbar* bar = Scrollbar.get()) bar->SetValue(1);
  Log::Info("achievements window: " + filter + ", " + std::to_string(store->GetAchievedCount()) + " / " +
            std::to_string(store->States.size()) + ", Done (" + AchievementNumber(store->GetAchievedPercentage()) + "%)");
}

void AchievenmentListIngame::AddAchievementToUI(const AchievementInfromation& Achievement, const AchievementState& State) {
  RectTransform* content = scrollContent.get();
  if (!content || !entryTemplate) return;
  Object* made = Instantiate(*entryTemplate.prefab, &content->transform());
  UIAchievement* entry = made ? made->GetComponent<UIAchievement>() : nullptr;
  // A made object without the expected component is destroyed again, so no blank entry takes up
  // room in the layout.
  if (!entry) {
    Log::Error("achievement list entry " + entryTemplate.path + ": the template has no UIAchievement");
    if (made) Destroy(*made);
    return;
  }
  entry->Set(Achievement, State, /*inList=*/true);
}

void AchievenmentListIngame::LateUpdate() {
  // Repeated every frame while open, so new entries and a moved scroll bar need no signal to be
  // picked up.
  if (MenuOpen) LayOutEntries();
}

// Entries hang from the top of the content one under the other; the scroll bar shifts them by
// its share of what does not fit, and an entry that leaves the window is hidden.
void AchievenmentListIngame::LayOutEntries() const {
  RectTransform* content = scrollContent.get();
  if (!content) return;
  std::vector<RectTransform*> entries;
  float total = 0;
  for (Transform* child : content->transform().children()) {
    // Entries of the previous filter would otherwise still take up room among the new ones.
    if (child->gameObject().destroyRequested()) continue;
    if (RectTransform* rect = child->gameObject().GetComponent<RectTransform>()) {
      entries.push_back(rect);
      // Hidden entries count too; leaving them out would make the total depend on what is
      // currently shown. Each entry adds its spacing, the last one included: five of height 188
      // with spacing 12 give 1000.
      total += rect->rectSize().y + spacing;
    }
  }
  const float window = content->rectSize().y;
  const wisp::Scrollbar* bar = Scrollbar.get();
  const float scrolled = (1 - (bar ? bar->value() : 1.0f)) * std::max(0.0f, total - window);
  // The handle covers the visible share: a window of 600 over a total of 1000 gives 0.6. When
  // everything fits it fills the bar, which also avoids dividing by a zero total.
  if (wisp::Scrollbar* handle = Scrollbar.get()) handle->SetSize(total > window ? window / total : 1.0f);
  float top = -scrolled;
  for (RectTransform* rect : entries) {
    const float height = rect->rectSize().y;
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->pivot = {0.5f, 1};
    rect->SetAnchoredPosition({0, top});
    rect->gameObject().SetActive(top <= 0.5f && -top + height <= window + 0.5f);
    top -= height + spacing;
  }
}

WISP_COMPONENT(AchievenmentListIngame, Component) {
  t.Field("Menu", &AchievenmentListIngame::Menu);
  t.Field("closeButton", &AchievenmentListIngame::closeButton);
  t.Field("scrollContent", &AchievenmentListIngame::scrollContent);
  t.Field("entryTemplate", &AchievenmentListIngame::entryTemplate);
  t.Field("Filter", &AchievenmentListIngame::Filter);
  t.Field("CountText", &AchievenmentListIngame::CountText);
  t.Field("CompleteText", &AchievenmentListIngame::CompleteText);
  t.Field("Scrollbar", &AchievenmentListIngame::Scrollbar);
  t.Field("OpenMenuKey", &AchievenmentListIngame::OpenMenuKey);
  t.Field("spacing", &AchievenmentListIngame::spacing);
  t.Method("OpenWindow", &AchievenmentListIngame::OpenWindow);
  t.Method("CloseWindow", &AchievenmentListIngame::CloseWindow);
  t.Method("ToggleWindow", &AchievenmentListIngame::ToggleWindow);
  t.Method("ChangeFilter", &AchievenmentListIngame::ChangeFilter);
}

}  // namespace wisp
