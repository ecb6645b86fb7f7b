// The look of a world object: one primitive shape in one colour, drawn with the object's world
// matrix. Pure data; the renderer reads it every frame.
#pragma once

#include <string>
#include <string_view>

#include "platform/math/types.h"
#include "platform/scene/component.h"

namespace wisp {

// The built-in meshes, each centred on the object's origin (sizes before `size` and scale):
//   Box       1 × 1 × 1
//   Sphere    diameter 1
//   Capsule   radius 0.5, height 2, along y
//   Cylinder  diameter 1, height 2, along y
//   Plane     10 × 10 in x and z, facing +y
//   Quad      1 × 1 in x and y, facing −z (towards a default camera)
enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Plane, Quad };

// A look a shape can be given as a whole (a lamp's lit and unlit looks, a button's lights).
struct Material {
  Color color{0.93f, 0.91f, 0.88f, 1};
  bool emissive = false;
};

class ShapeRenderer : public Component {
 public:
  PrimitiveShape shape = PrimitiveShape::Box;
  Color color{0.93f, 0.91f, 0.88f, 1};  // alpha below 1 draws the shape see-through
  Vec3 size{1, 1, 1};                   // multiplies the mesh before the object's scale
  bool castShadows = true;
  bool emissive = false;  // drawn in its own colour, unlit (glowing things, the ghost's eyes)
  // A picture on the shape (see ShapeTexture), multiplied by `color`; "" draws none.
  std::string texture;
  Vec4 textureRect{0, 0, 1, 1};  // the part of the picture shown: u min, v min, u max, v max
  Vec2 textureOffset{0, 0};      // added to the texture coordinates (scrolling pictures)
  float intensity = 1;           // multiplies the drawn colour: a lamp's glow, a dimmed look
  // The shape's own rim: its silhouette, where the surface turns away from the eye, blends
  // towards `rimColor` by up to `rimStrength` (0 none, 1 all), so it stands out on any ground.
  // A light rim glows, a dark one outlines.
  Color rimColor{1, 1, 1, 1};
  float rimStrength = 0;

  // The matrix the mesh is drawn with: the object's world matrix times `size`.
  Mat4 drawMatrix() const;

  // The float properties that materials expose by name: "_Alpha" (the colour's alpha) and
  // "_Intensity". Null for any other name.
  float* FloatProperty(std::string_view name);

  Material material() const { return {color, emissive}; }
  void SetMaterial(const Material& m) {
    color = m.color;
    emissive = m.emissive;
  }
};

}  // namespace wisp
