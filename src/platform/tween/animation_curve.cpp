/*
 * Evaluates keyed curves by finding the two keys around a time and blending them with cubic
 * Hermite weights, and converts curves to and from JSON as records. Evaluate searches by halves
 * and so relies on keys being in time order; Read sorts them after loading, but code that fills
 * the keys itself must keep that order.
 */
#include "platform/tween/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/type_registry.h"

namespace wisp {

namespace {
float Hermite(const Keyframe& a, const Keyframe& b, float time) {
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  // Has to come before the blend: at s = 0 the tangent weights are 0, and 0 times infinity is NaN.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  const float s = (time - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor span. At s =
  // 0.5 the weights are 0.5, 0.125, 0.5 and -0.125.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}
}  // namespace

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  // With these two returns done, the search below lands past the first key and before the end, so
  // next - 1 and next both exist.
  if (time >= keys.back().time) return keys.back().value;
  // The first key after `time`; the segment is the one before it.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  return Hermite(*(next - 1), *next, time);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return {{{t0, v0, slope, slope}, {t1, v1, slope, slope}}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return {{{t0, v0, 0, 0}, {t1, v1, 0, 0}}};
}

void Codec<AnimationCurve>::Read(const Json& v, AnimationCurve& out, ReadContext& ctx) {
  codec_detail::ReadRecord(TypeOf<AnimationCurve>::info, v, &out, ctx);
  // Stable, so keys sharing a time keep their authored order and form a jump: at exactly that
  // time, between other keys, the last of them gives the value.
  std::stable_sort(out.keys.begin(), out.keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Json Codec<AnimationCurve>::Write(const AnimationCurve& curve) {
  return codec_detail::WriteRecord(TypeOf<AnimationCurve>::info, &curve);
}

Json Codec<AnimationCurve>::Schema() {
  return codec_detail::RecordSchema(TypeOf<AnimationCurve>::info, "AnimationCurve");
}

WISP_STRUCT(Keyframe) {
  t.Field("time", &Keyframe::time);
  t.Field("value", &Keyframe::value);
  t.Field("inTangent", &Keyframe::inTangent);
  t.Field("outTangent", &Keyframe::outTangent);
}

WISP_STRUCT(AnimationCurve) { t.Field("keys", &AnimationCurve::keys); }

}  // namespace wisp
