// The notification stack: four screen panels, one per AchievementStackLocation, of which the
// store's StackLocation is used. A card goes into the current panel while it holds fewer than
// NumberOnScreen cards; otherwise it waits hidden in BackLog (oldest first) until a shown card
// goes. Cards in a panel are laid out one under the other from the panel's edge of the screen.
#pragma once

#include <vector>

#include "platform/reflect/codec.h"
#include "platform/scene/component.h"

namespace wisp {

class AchievementManager;
class RectTransform;
class UIAchievement;

class AchievenmentStack : public Component {
 public:
  // Authored.
  std::vector<Ref<RectTransform>> StackPanels;  // indexed by AchievementStackLocation
  TemplateRef AchievementTemplate;              // the card
  float spacing = 16;                           // canvas units between stacked cards

  // Run-time.
  std::vector<Ref<UIAchievement>> BackLog;
  Ref<AchievementManager> AM;

  void Awake() override;
  void LateUpdate() override;

  void ScheduleAchievementDisplay(int Index);
  // The panel of the store's StackLocation, or null.
  RectTransform* GetCurrentStack() const;
  void CheckBackLog();

 private:
  void LayOut(RectTransform& panel, bool fromTop) const;
};

}  // namespace wisp
