/*
 * Computes a shape's draw matrix, gives access to two of its floats by name, and registers its
 * fields and the Material struct with the type registry.
 */
#include "platform/render/shape_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/reflect/type_registry.h"
#include "platform/scene/transform.h"

namespace wisp {

// The size scale is applied first, in the mesh's own axes: a unit box of size x = 2 on an object
// scaled by 3 is 6 wide.
Mat4 ShapeRenderer::drawMatrix() const { return glm::scale(transform().localToWorldMatrix(), size); }

// The pointer leads into this component, so writes take effect directly and it must not outlive
// the component.
float* ShapeRenderer::FloatProperty(std::string_view name) {
  if (name == "_Alpha") return &color.a;
  if (name == "_Intensity") return &intensity;
  return nullptr;
}

template <>
struct EnumNames<PrimitiveShape> {
  static constexpr const char* kTypeName = "PrimitiveShape";
  // The numbers must follow the order of PrimitiveShape.
  static constexpr EnumName kNames[] = {
      {"Box", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Cylinder", 3}, {"Plane", 4}, {"Quad", 5}};
};

WISP_STRUCT(Material) {
  t.Field("color", &Material::color);
  t.Field("emissive", &Material::emissive);
}

WISP_COMPONENT(ShapeRenderer, Component) {
  t.Field("shape", &ShapeRenderer::shape);
  t.Field("color", &ShapeRenderer::color);
  t.Field("size", &ShapeRenderer::size);
  t.Field("castShadows", &ShapeRenderer::castShadows);
  t.Field("emissive", &ShapeRenderer::emissive);
  t.Field("texture", &ShapeRenderer::texture);
  t.Field("textureRect", &ShapeRenderer::textureRect);
  t.Field("textureOffset", &ShapeRenderer::textureOffset);
  t.Field("intensity", &ShapeRenderer::intensity);
  t.Field("rimColor", &ShapeRenderer::rimColor);
  t.Field("rimStrength", &ShapeRenderer::rimStrength);
}

}  // namespace wisp
