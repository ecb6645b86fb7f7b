// The standard easing curves, by their authored names ("Linear", "InSine", "OutQuad", ...). An
// ease maps the elapsed fraction t in [0, 1] of a tween to the fraction of its change; every
// ease gives 0 at t = 0 and 1 at t = 1, and Back and Elastic overshoot in between.
#pragma once

#include "platform/scene/object.h"  // before codec.h, whose inline readers need Object
#include "platform/reflect/codec.h"

namespace wisp {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// What a tween uses when no ease is named.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How far Back eases pull past their ends (about 10%).
inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased fraction at t (t is not clamped; eases are meant for [0, 1]). `overshoot` shapes
// the Back eases only.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

template <>
struct EnumNames<Ease> {
  static constexpr const char* kTypeName = "Ease";
  static constexpr EnumName kNames[] = {
      {"Linear", 0},
      {"InSine", 1},      {"OutSine", 2},      {"InOutSine", 3},
      {"InQuad", 4},      {"OutQuad", 5},      {"InOutQuad", 6},
      {"InCubic", 7},     {"OutCubic", 8},     {"InOutCubic", 9},
      {"InQuart", 10},    {"OutQuart", 11},    {"InOutQuart", 12},
      {"InQuint", 13},    {"OutQuint", 14},    {"InOutQuint", 15},
      {"InExpo", 16},     {"OutExpo", 17},     {"InOutExpo", 18},
      {"InCirc", 19},     {"OutCirc", 20},     {"InOutCirc", 21},
      {"InElastic", 22},  {"OutElastic", 23},  {"InOutElastic", 24},
      {"InBack", 25},     {"OutBack", 26},     {"InOutBack", 27},
      {"InBounce", 28},   {"OutBounce", 29},   {"InOutBounce", 30},
  };
};

}  // namespace wisp
