// A house object that fills one need while the ghost uses it (a bed for Energy, a fridge for
// Food, a toy box for Fun): one point every timePerTick seconds, each flying as an icon from the
// object into the matching bar of the housing screen, until the points on their way fill the bar.
// While in use the ghost stands at characterTransform playing animationTriggerName and cannot
// walk. Event lists start and stop the use; a full bar refuses a start.
#pragma once

#include <string>
#include <vector>

#include "housing/state_type.h"
#include "platform/reflect/codec.h"
#include "platform/scene/component.h"

namespace wisp {

class CharacterStatBar;
class HouseViewManager;

class StatIncreaser : public Component {
 public:
  static constexpr const char* kStopTrigger = "StopAction";

  StateType statType = StateType::Energy;
  float timePerTick = 1;              // seconds between two points
  std::string animationTriggerName;   // fired on the ghost's animator when use starts
  TemplateRef spriteToBar;            // the icon that flies to the bar
  bool consumeElement = false;        // hide consumableList when use stops
  std::vector<Ref<Object>> consumableList;
  Ref<Object> characterTransform;     // where the ghost stands, and its facing, while using

  // Run time.
  float tickTracker = 0;              // seconds since the last point; kept across uses
  bool isIncreasing = false;
  Ref<HouseViewManager> houseManager; // the house the object belongs to

  void Start() override;
  void Update() override;

  void StartIncrease();
  void StopIncrease();

 private:
  CharacterStatBar* Bar() const;
  void HoldGhost(bool hold);
};

}  // namespace wisp
