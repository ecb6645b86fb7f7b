// The 2D drawing of the UI pass: rectangles (optionally rotated and rounded), circles and text in
// screen pixels (origin bottom left, y up), drawn in the order they are asked for, over the world.
// Only the renderer's UI pass hands one out; drawing outside it is not possible.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/types.h"
#include "platform/render/text.h"

namespace wisp {

class GlyphAtlas;

struct ScreenRect {
  float x = 0, y = 0;  // bottom-left corner, pixels
  float width = 0, height = 0;
};

class Batch2D {
 public:
  struct Vertex {
    float x, y;      // screen pixels
    float u, v;      // shapes: pixels from the shape's centre; text: atlas coordinates
    uint8_t r, g, b, a;
    float kind;      // 0 shape, 1 text
    float halfWidth, halfHeight, cornerRadius;  // shapes, pixels
  };

  explicit Batch2D(const GlyphAtlas* atlas = nullptr) : atlas_(atlas) {}

  // A rectangle turned `rotation` degrees counter-clockwise about its pivot (0..1 across the
  // rectangle, default its centre), with corners rounded by `cornerRadius` pixels.
  void DrawRect(const ScreenRect& rect, const Color& color, float rotation = 0, float cornerRadius = 0,
                Vec2 pivot = {0.5f, 0.5f});
  void DrawCircle(Vec2 centre, float radius, const Color& color);
  // Text placed as LayoutText places it; characters the font lacks draw as '?'.
  void DrawText(std::string_view text, Vec2 pos, float size, const Color& color,
                TextAlign align = TextAlign::MiddleCenter, FontWeight weight = FontWeight::Regular);

  const std::vector<Vertex>& vertices() const { return vertices_; }
  void Clear() { vertices_.clear(); }

 private:
  void AddQuad(const Vec2 corners[4], const Vec2 local[4], const Color& color, float kind, Vec2 half, float radius);
  const GlyphAtlas* atlas_;
  std::vector<Vertex> vertices_;
};

}  // namespace wisp
