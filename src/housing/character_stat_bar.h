// One need bar of the housing screen. The bar runs down with real time while the player is away:
// when it starts it loads the value saved with its UTC time and loses a point for every whole
// minute since (never loading full); when it goes it saves its value and the time again, under
// "LastValueOf" and "LastTimeOf" + the need's name. During a visit it only rises: each point
// arrives as an icon flying into it, and a bar that becomes full pays its value × 3 coins through
// the coin fly-in. In editor runs the P key adds a point to every bar.
#pragma once

#include <vector>

#include "housing/state_type.h"
#include "platform/math/types.h"
#include "platform/reflect/codec.h"
#include "platform/scene/component.h"

namespace wisp {

class Image;
class Prefab;
class RectTransform;
class Slider;

class CharacterStatBar : public Component {
 public:
  static constexpr const char* kTimePrefix = "LastTimeOf";
  static constexpr const char* kValuePrefix = "LastValueOf";
  static constexpr int kCoinsPerPoint = 3;
  static constexpr float kRiseDuration = 0.15f;  // seconds of the bar's rise to a new value

  // The need shown. "type" names a component's kind in content files, so it is not authored: the
  // housing screen sets it from which of its three bars this is.
  StateType type = StateType::Energy;
  Ref<Slider> selfSlider;            // drawn from 0 to maxValue
  Ref<Image> fillImage;              // takes progressColors[currentValue]
  int maxValue = 4;
  std::vector<Color> progressColors; // one per value, 0 to maxValue
  int currentValue = 0;              // the starting value, when nothing is stored
  Ref<RectTransform> selfRect;       // where icons fly to and coins fly from

  // Run time.
  int tempValue = 0;                 // currentValue plus the icons still flying here

  bool IsAtMax() const { return currentValue >= maxValue; }
  // True once the points on their way will fill the bar.
  bool IsPendingFull() const { return tempValue >= maxValue; }
  // Sends one point as a flying icon from `position` (screen pixels, or a world point seen
  // through the main camera). True when this point makes the pending value full. A bar whose
  // pending value is already full takes no more.
  bool SpawnIncreasingFeedback(const Prefab* iconPrefab, Vec3 position, bool isScreenPosition);
  // Adds one point at once; a bar it fills pays and the call returns true. A full bar takes none.
  bool IncreaseValue();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  virtual void LoadBarStat();
  void SaveBarStat();

 private:
  void OnPointArrived();
  void ConvertToCoins();
  void RefreshDisplay();
  std::string TimeKey() const;
  std::string ValueKey() const;
  bool loaded_ = false;
};

}  // namespace wisp
