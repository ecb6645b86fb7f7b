// The list window of every achievement, opened from the main menu: one entry per achievement in
// list order (all, only the achieved or only the unachieved ones, by the drop-down), the achieved
// count and the completion percentage. Entries lie one under the other in scrollContent; the
// scroll bar moves them (value 1 shows the top) and entries outside the window are hidden.
#pragma once

#include <string>

#include "achievements/achievement_information.h"
#include "platform/input/key_code.h"
#include "platform/reflect/codec.h"
#include "platform/scene/component.h"

namespace wisp {

class Button;
class Dropdown;
class RectTransform;
class Scrollbar;
class Text;

class AchievenmentListIngame : public Component {
 public:
  // Authored.
  Ref<Object> Menu;  // the window
  Ref<Button> closeButton;
  Ref<RectTransform> scrollContent;  // parent of the entries
  TemplateRef entryTemplate;         // one entry, a UIAchievement
  Ref<Dropdown> Filter;              // options "All", "Achieved", "Unachieved"
  Ref<Text> CountText;
  Ref<Text> CompleteText;
  Ref<wisp::Scrollbar> Scrollbar;
  KeyCode OpenMenuKey = KeyCode::None;  // toggles the window
  float spacing = 12;                   // canvas units between entries

  // Run-time.
  bool MenuOpen = false;

  void Update() override;
  void LateUpdate() override;

  void OpenWindow();
  void CloseWindow();
  void ToggleWindow();
  void ChangeFilter();
  void AddAchievements(const std::string& Filter);
  void AddAchievementToUI(const AchievementInfromation& Achievement, const AchievementState& State);

 private:
  void LayOutEntries() const;
};

}  // namespace wisp
