/*
 * Works out world-space confining boxes, preferring the volume's own CameraConfiner and otherwise
 * asking a single provider function shared by the whole program.
 */
#include "platform/camera/camera_confiner.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

namespace {
// Built on first use, so a provider can be installed at any point of startup; until then it is
// empty and BoundsOf skips it.
CameraConfiner::BoundsProvider& Provider() {
  static CameraConfiner::BoundsProvider provider;
  return provider;
}
}  // namespace

Bounds CameraConfiner::worldBounds() const {
  const Vec3 c = transform().TransformPoint(center);
  // A mirrored object has a negative scale, which would turn the box inside out: 0.5 scaled by -4
  // must give 2.
  const Vec3 half = glm::abs(extents * transform().lossyScale());
  return {c, half};
}

std::optional<Bounds> CameraConfiner::BoundsOf(const Object& volume) {
  if (const CameraConfiner* own = volume.GetComponent<CameraConfiner>()) return own->worldBounds();
  if (Provider()) return Provider()(volume);
  return std::nullopt;
}

void CameraConfiner::SetBoundsProvider(BoundsProvider provider) { Provider() = std::move(provider); }

WISP_COMPONENT(CameraConfiner, Component) {
  t.Field("center", &CameraConfiner::center);
  t.Field("extents", &CameraConfiner::extents);
}

}  // namespace wisp
