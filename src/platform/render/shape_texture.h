// The pictures shapes can wear (ShapeRenderer::texture), made in code so that they need no files:
//   "Stripes"  diagonal light and dark bands (belts, flags, awnings) that show a scroll
//   "Checker"  an eight by eight board of light and dark squares
//   "Picture"  the painter's portrait of the ghost: sky, sun, ghost and grass, different in each
//              quarter (the slide puzzle's picture)
// The picture is multiplied by the shape's colour. ShapeTextures keeps them on the GPU.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/gl.h"

namespace wisp {

struct TextureImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows from the bottom (texture coordinate t = 0) up
};

// Empty (width 0) for a name that is no built-in picture.
TextureImage BuiltInTexture(std::string_view name);

class ShapeTextures {
 public:
  ~ShapeTextures() { Destroy(); }
  // The texture of this name, made on first use; 0 for an unknown name.
  GLuint Get(const std::string& name);
  void Destroy();

 private:
  std::map<std::string, GLuint, std::less<>> textures_;
};

}  // namespace wisp
