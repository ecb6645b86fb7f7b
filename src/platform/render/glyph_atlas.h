// Every drawable character of both font weights baked once as signed-distance glyphs into one
// single-channel bitmap, so text scales to any size from a single texture.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math/types.h"
#include "platform/render/text.h"

namespace wisp {

class GlyphAtlas {
 public:
  static constexpr float kBakeSize = 40;  // em size of the baked glyphs, pixels
  static constexpr int kPadding = 6;      // distance falloff around each glyph, pixels
  static constexpr int kWidth = 1024;

  struct Glyph {
    float left, top;      // bitmap corner from the pen at kBakeSize, pixels, y down
    float width, height;  // at kBakeSize, pixels
    Vec2 uv0, uv1;        // top-left and bottom-right in the atlas
  };

  // Bakes the drawable characters of every font found; empty when none is.
  void Bake();
  const Glyph* Find(char32_t c, FontWeight weight) const;
  bool empty() const { return glyphs_.empty(); }
  int width() const { return kWidth; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }  // rows top to bottom

 private:
  static uint64_t Key(char32_t c, FontWeight w) { return (static_cast<uint64_t>(w) << 32) | c; }
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::vector<uint8_t> pixels_;
  int height_ = 0;
};

}  // namespace wisp
