// The coin fly-in: icons pop up at a screen point, scatter, spin, then fly into the coin counter
// and shrink away (each icon is removed once it has shrunk and arrived). Only the show; crediting
// the coins is the currency manager's business. Other counters (the need bars) play the same show
// with timings of their own.
#pragma once

#include <functional>

#include "platform/math/types.h"

namespace wisp {

class Prefab;
class RectTransform;
class Transform;

// Seconds and UI units of the show.
namespace fly_in {
inline constexpr float kPopDuration = 0.1f;
inline constexpr float kSpinDuration = 0.9f;
inline constexpr float kSpinDegrees = 200;     // each icon turns to a random angle in ±this
inline constexpr float kScatter = 150;         // each axis of the scatter offset, ± UI units
inline constexpr float kScatterDuration = 0.25f;
inline constexpr float kFlyMin = 0.45f, kFlyMax = 0.6f;
inline constexpr float kShrinkDelay = 0.45f, kShrinkDuration = 0.1f;
inline constexpr float kScaleMin = 0.7f, kScaleMax = 1.2f;  // for five or more coins
}  // namespace fly_in

// Seconds, degrees and UI units of one show; the defaults are the coins'.
struct FlyInTiming {
  float pop = fly_in::kPopDuration;
  float spin = fly_in::kSpinDuration;
  float spinDegrees = fly_in::kSpinDegrees;
  float scatter = fly_in::kScatter;
  float scatterDuration = fly_in::kScatterDuration;
  float flyMin = fly_in::kFlyMin, flyMax = fly_in::kFlyMax;
  float shrinkDelay = fly_in::kShrinkDelay, shrink = fly_in::kShrinkDuration;
  float scaleMin = fly_in::kScaleMin, scaleMax = fly_in::kScaleMax;
};

struct CoinFlyIn {
  const Prefab* icon = nullptr;       // one icon: a UI element with a RectTransform
  Transform* layer = nullptr;         // icons are made as children of this UI object
  RectTransform* counter = nullptr;   // where they fly to; none: they shrink where they scatter
  Vec2 from{0};                       // screen pixels
  FlyInTiming timing;
  std::function<void()> onArrive;     // run as each icon reaches the counter
};

// Plays the show for `icons` icons; with `varySizes` each is scaled by a random factor.
// Returns the number of icons made.
int PlayCoinFlyIn(const CoinFlyIn& show, int icons, bool varySizes);

}  // namespace wisp
