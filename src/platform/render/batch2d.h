// The 2D drawing of the UI pass: rectangles (optionally rotated and rounded), circles, pictures
// and text in screen pixels (origin bottom left, y up), drawn in the order they are asked for,
// over the world. Everything drawn while a clip rect is set shows only inside it. Only the
// renderer's UI pass hands one out; drawing outside it is not possible.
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
    float u, v;      // shapes: pixels from the shape's centre; text: atlas coordinates; pictures: theirs
    uint8_t r, g, b, a;
    float kind;      // 0 shape, 1 text, 2 picture
    float halfWidth, halfHeight, cornerRadius;  // shapes, pixels
    float clipX0, clipY0, clipX1, clipY1;       // pixels: nothing shows outside
  };
  // A run of vertices drawn with one picture bound (0: none).
  struct Run {
    size_t first = 0, count = 0;
    uint32_t picture = 0;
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
  // The part `uv` (u0, v0, u1, v1; v down from the picture's top) of a picture (a texture of the
  // UI pass) in `rect`, turned like DrawRect, its colours multiplied by `tint`.
  void DrawPicture(const ScreenRect& rect, uint32_t picture, Vec4 uv, const Color& tint, float rotation = 0,
                   Vec2 pivot = {0.5f, 0.5f});

  // What is drawn from now on shows only inside `clip` (pixels); ClearClip shows it everywhere.
  void SetClip(const ScreenRect& clip);
  void ClearClip();

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<Run>& runs() const { return runs_; }
  void Clear() {
    vertices_.clear();
    runs_.clear();
  }

 private:
  void AddQuad(const Vec2 corners[4], const Vec2 local[4], const Color& color, float kind, Vec2 half, float radius,
               uint32_t picture = 0);
  const GlyphAtlas* atlas_;
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
  Vec4 clip_{-1e9f, -1e9f, 1e9f, 1e9f};
};

}  // namespace wisp
