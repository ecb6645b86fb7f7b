#include "platform/fx/dotted_beam.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/time/time.h"

namespace wisp {

namespace {
constexpr float kMinSpacing = 0.01f;
constexpr int kMaxDots = 4096;
}  // namespace

void DottedBeam::SetEndObject(Object* end) { endObject = Ref<Object>(end); }

void DottedBeam::Update() {
  const float spacing = std::max(dotSpacing, kMinSpacing);
  scroll_ = std::fmod(scroll_ + scrollSpeed * Time::deltaTime(), spacing);
  if (scroll_ < 0) scroll_ += spacing;
}

std::vector<Vec3> DottedBeam::dotPositions() const {
  std::vector<Vec3> dots;
  if (!active_ || !isActiveAndEnabled() || !endObject) return dots;
  const Vec3 start = transform().position();
  const Vec3 span = endObject->transform().position() - start;
  const float length = glm::length(span);
  if (length < 1e-6f) return {start};
  const Vec3 along = span / length;
  const float spacing = std::max(dotSpacing, kMinSpacing);
  const float first = std::min(scroll_, spacing);
  const int count = std::min(kMaxDots, static_cast<int>(std::floor((length - first) / spacing + 1e-4f)) + 1);
  dots.reserve(count);
  for (int i = 0; i < count; ++i) dots.push_back(start + along * (first + spacing * static_cast<float>(i)));
  return dots;
}

WISP_COMPONENT(DottedBeam, Component) {
  t.Field("endObject", &DottedBeam::endObject);
  t.Field("dotSpacing", &DottedBeam::dotSpacing);
  t.Field("dotSize", &DottedBeam::dotSize);
  t.Field("scrollSpeed", &DottedBeam::scrollSpeed);
  t.Field("color", &DottedBeam::color);
  t.Method("StartBeam", &DottedBeam::StartBeam);
  t.Method("StopBeam", &DottedBeam::StopBeam);
  t.Method("SetEndObject", &DottedBeam::SetEndObject);
}

}  // namespace wisp
