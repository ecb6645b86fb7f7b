#include "platform/render/ground_skirt.h"

#include <algorithm>
#include <string>

#include "platform/reflect/type_registry.h"
#include "platform/render/shape_renderer.h"
#include "platform/scene/object.h"

namespace wisp {

namespace {
constexpr float kThickness = 0.02f;  // thin: from the side only its top is ever seen

struct Border {
  const char* name;
  Vec2 centre, extent;  // x and z
};
}  // namespace

void GroundSkirt::Awake() {
  const float hx = std::max(size.x, 0.0f) / 2, hz = std::max(size.y, 0.0f) / 2, r = std::max(reach, 0.0f);
  if (r <= 0) return;
  // North and south run the whole width, corners included; east and west fill between them.
  const Border borders[] = {
      {"Skirt North", {0, hz + r / 2}, {2 * (hx + r), r}},
      {"Skirt South", {0, -hz - r / 2}, {2 * (hx + r), r}},
      {"Skirt East", {hx + r / 2, 0}, {r, 2 * hz}},
      {"Skirt West", {-hx - r / 2, 0}, {r, 2 * hz}},
  };
  for (const Border& b : borders) {
    Object& o = Object::Create(b.name, gameObject().scene());
    o.transform().SetParent(&transform(), false);
    o.transform().SetLocalPosition({b.centre.x, -kThickness / 2, b.centre.y});
    ShapeRenderer& s = o.AddComponent<ShapeRenderer>();
    s.shape = PrimitiveShape::Box;
    s.size = {b.extent.x, kThickness, b.extent.y};
    s.color = color;
    s.castShadows = false;
  }
}

WISP_COMPONENT(GroundSkirt, Component) {
  t.Field("size", &GroundSkirt::size);
  t.Field("reach", &GroundSkirt::reach);
  t.Field("color", &GroundSkirt::color);
}

}  // namespace wisp
