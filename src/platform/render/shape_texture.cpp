#include "platform/render/shape_texture.h"

#include <algorithm>
#include <cmath>

#include "platform/render/texture_upload.h"

namespace wisp {

namespace {
constexpr int kSize = 128;

struct Rgb {
  float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Coverage of a disc at (cx, cy) with radius r at pixel (x, y), softened over a pixel.
float Disc(float x, float y, float cx, float cy, float r) {
  return std::clamp(r - std::hypot(x - cx, y - cy) + 0.5f, 0.0f, 1.0f);
}

Rgb Stripes(float x, float y) {
  const bool light = static_cast<int>(std::floor((x + y) / 16)) % 2 == 0;
  return light ? Rgb{1, 1, 1} : Rgb{0.45f, 0.45f, 0.5f};
}

Rgb Checker(float x, float y) {
  const bool light = (static_cast<int>(x / 16) + static_cast<int>(y / 16)) % 2 == 0;
  return light ? Rgb{1, 1, 1} : Rgb{0.55f, 0.55f, 0.58f};
}

// x to the right and y up, both 0..128.
Rgb Portrait(float x, float y) {
  Rgb c = Mix(Rgb{0.55f, 0.78f, 0.98f}, Rgb{0.28f, 0.5f, 0.9f}, y / kSize);  // sky
  c = Mix(c, Rgb{1.0f, 0.85f, 0.25f}, Disc(x, y, 100, 104, 14));             // sun, top right
  if (y < 34) c = Mix(Rgb{0.45f, 0.75f, 0.35f}, Rgb{0.32f, 0.6f, 0.28f}, y / 34);  // grass
  c = Mix(c, Rgb{0.9f, 0.3f, 0.35f}, Disc(x, y, 22, 24, 8));                 // flower, bottom left
  c = Mix(c, Rgb{1.0f, 0.9f, 0.3f}, Disc(x, y, 22, 24, 3));
  // The ghost: a round head on a body that widens to the grass.
  const float body = std::max(Disc(x, y, 64, 70, 26), (y < 70 && y > 30 && std::abs(x - 64) < 26) ? 1.0f : 0.0f);
  c = Mix(c, Rgb{0.97f, 0.97f, 1.0f}, body);
  c = Mix(c, Rgb{0.12f, 0.12f, 0.2f}, Disc(x, y, 54, 76, 4.5f));  // eyes
  c = Mix(c, Rgb{0.12f, 0.12f, 0.2f}, Disc(x, y, 74, 76, 4.5f));
  c = Mix(c, Rgb{0.95f, 0.55f, 0.6f}, Disc(x, y, 64, 62, 3.5f));  // mouth
  return c;
}

template <class Paint>
TextureImage Make(Paint paint) {
  TextureImage image{kSize, kSize, std::vector<uint8_t>(static_cast<size_t>(kSize) * kSize * 4)};
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const Rgb c = paint(x + 0.5f, y + 0.5f);
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * kSize + x) * 4];
      p[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
      p[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
      p[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
      p[3] = 255;
    }
  return image;
}
}  // namespace

TextureImage BuiltInTexture(std::string_view name) {
  if (name == "Stripes") return Make(Stripes);
  if (name == "Checker") return Make(Checker);
  if (name == "Picture") return Make(Portrait);
  return {};
}

GLuint ShapeTextures::Get(const std::string& name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  const TextureImage image = BuiltInTexture(name);
  const GLuint id = UploadTexture(image.width, image.height, image.rgba.data(), TextureEncoding::Linear, TextureWrap::Repeat);
  textures_[name] = id;  // unknown names are remembered as 0: no texture
  return id;
}

void ShapeTextures::Destroy() {
  for (auto& [name, id] : textures_)
    if (id) glDeleteTextures(1, &id);
  textures_.clear();
}

}  // namespace wisp
