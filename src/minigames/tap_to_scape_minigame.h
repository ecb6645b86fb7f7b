// The tap-to-escape contest on the HUD: a marker slides back towards 0 by `loseSpeed` per second
// and every tap pushes it forward by `onPressIncrement`; reaching `maxDistance` wins. Progress
// never falls below 0 and there is no time limit, so the contest only ends with a win. It does
// not give the joystick back: whoever receives the result does.
#pragma once

#include "core/tap_contest.h"

namespace wisp {

class RectTransform;

class TapToScapeMinigame : public TapContest {
 public:
  Ref<RectTransform> catMarker;  // its horizontal anchored position is the progress
  float maxDistance = 300;       // progress at which the player has escaped
  float loseSpeed = 10;          // progress lost per second
  float onPressIncrement = 50;   // progress gained per tap
  float initialXValue = 200;     // progress at the start
  // ---- run-time state ----
  bool isPlaying = false;
  Result OnFinishGame;

  void StarGame(Result onFinish) override;
  float progress() const;

  void Update() override;

 private:
  void SetProgress(float x);
  float progress_ = 0;  // kept here too, so a contest without a marker still plays
};

}  // namespace wisp
