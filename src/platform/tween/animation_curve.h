// Authored curves: keys of (time, value) with incoming and outgoing slopes, evaluated as cubic
// Hermite segments between keys and held constant before the first key and after the last. A
// tween can take a curve in place of an ease. Content form:
//   "easing": {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2},
//                       {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]}
// Tangents are slopes (value per unit of time); an infinite tangent holds the value of the key
// before it up to the next key (a step).
#pragma once

#include <vector>

#include "platform/scene/object.h"  // before codec.h, whose inline readers need Object
#include "platform/reflect/codec.h"

namespace wisp {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
};

struct AnimationCurve {
  std::vector<Keyframe> keys;  // in increasing time

  // 0 for a curve without keys.
  float Evaluate(float time) const;
  bool empty() const { return keys.empty(); }
  float startTime() const { return keys.empty() ? 0 : keys.front().time; }
  float endTime() const { return keys.empty() ? 0 : keys.back().time; }

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends: a smooth start and stop from (t0, v0) to (t1, v1).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
};

// Read as a record; keys authored out of order are put in time order.
template <>
struct Codec<AnimationCurve> {
  static const char* TypeName() { return "AnimationCurve"; }
  static void Read(const Json& v, AnimationCurve& out, ReadContext& ctx);
  static Json Write(const AnimationCurve& curve);
  static Json Schema();
};

}  // namespace wisp
