/*
 * Spaces dots evenly along a straight or bowed path from this object to the end object. Update
 * only advances a scroll offset; dotPositions reads that offset and both objects' current
 * positions and works out the dots anew on each call.
 */
#include "platform/fx/dotted_beam.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/time/time.h"

namespace wisp {

namespace {
// Keeps the spacing above zero, as it is a divisor both in the scroll wrap and in the dot count.
constexpr float kMinSpacing = 0.01f;
constexpr int kMaxDots = 4096;
constexpr int kSegments = 32;  // straight pieces the path is measured in
}  // namespace

void DottedBeam::SetEndObject(Object* end) { endObject = Ref<Object>(end); }

void DottedBeam::Update() {
  const float spacing = std::max(dotSpacing, kMinSpacing);
  // Wrapping at one spacing does not show, because a dot moved that far lands where its neighbour
  // was. Scrolling backwards leaves a negative remainder: -0.1 with spacing 0.5 becomes 0.4.
  scroll_ = std::fmod(scroll_ + scrollSpeed * Time::deltaTime(), spacing);
  if (scroll_ < 0) scroll_ += spacing;
}

std::vector<Vec3> DottedBeam::dotPositions() const {
  std::vector<Vec3> dots;
  if (!active_ || !isActiveAndEnabled() || !endObject) return dots;
  const Vec3 start = transform().position();
  const Vec3 span = endObject->transform().position() - start;
  if (glm::length(span) < 1e-6f) return {start};
  // The beam's path: the straight line, bowed up by arcHeight in the middle (a parabola).
  const auto point = [&](float t) { return start + span * t + Vec3(0, 4 * arcHeight * t * (1 - t), 0); };
  // On a bowed path equal steps of t are not equal distances, so lengths are tabulated to turn a
  // distance back into t.
  std::array<float, kSegments + 1> along{};  // the path's length up to each segment's end
  for (int i = 1; i <= kSegments; ++i)
    along[i] = along[i - 1] + glm::length(point(i / float(kSegments)) - point((i - 1) / float(kSegments)));
  const float length = along[kSegments];
  const float spacing = std::max(dotSpacing, kMinSpacing);
  // dotSpacing may have shrunk since the last Update. Capping the offset also keeps the count
  // below from going negative on a very short beam.
  const float first = std::min(scroll_, spacing);
  // For length 2, spacing 0.5 and offset 0.2 this gives floor(3.6) + 1 = 4 dots, at 0.2, 0.7, 1.2
  // and 1.7. The small addition keeps a last dot that rounding would lose.
  const int count = std::min(kMaxDots, static_cast<int>(std::floor((length - first) / spacing + 1e-4f)) + 1);
  dots.reserve(count);
  // Distances only grow from dot to dot, so the segment search never has to go back.
  int segment = 1;
  for (int i = 0; i < count; ++i) {
    const float s = std::min(first + spacing * static_cast<float>(i), length);
    while (segment < kSegments && along[segment] < s) ++segment;
    const float part = along[segment] - along[segment - 1];
    const float f = part > 0 ? (s - along[segment - 1]) / part : 0;
    dots.push_back(point((segment - 1 + f) / float(kSegments)));
  }
  return dots;
}

WISP_COMPONENT(DottedBeam, Component) {
  t.Field("endObject", &DottedBeam::endObject);
  t.Field("dotSpacing", &DottedBeam::dotSpacing);
  t.Field("dotSize", &DottedBeam::dotSize);
  t.Field("scrollSpeed", &DottedBeam::scrollSpeed);
  t.Field("arcHeight", &DottedBeam::arcHeight);
  t.Field("color", &DottedBeam::color);
  t.Method("StartBeam", &DottedBeam::StartBeam);
  t.Method("StopBeam", &DottedBeam::StopBeam);
  t.Method("SetEndObject", &DottedBeam::SetEndObject);
}

}  // namespace wisp
