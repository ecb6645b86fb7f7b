/*
 * Turns UI drawing calls into one growing vertex list, cut into runs that each bind at most one
 * picture. Each draw call drops input that would show nothing, works out four screen corners with
 * four matching local or atlas coordinates, and hands them to AddQuad. The vertices carry their
 * own kind, colour and clip edges, so shapes, text and pictures can share a run and still keep the
 * order they were asked for.
 */
#include "platform/render/batch2d.h"

#include <algorithm>
#include <cmath>

#include "platform/render/glyph_atlas.h"

namespace wisp {

namespace {
// Clamping first keeps an overbright channel from wrapping round; 0.5 gives 127.5, which rounds to
// 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
constexpr float kEdge = 1;  // pixels added around shapes for their smoothed edge

// Turns screen points by `rotation` degrees about the rect's pivot (0..1 across the rect).
struct PivotTurn {
  // Sine and cosine are taken once here and reused for all four corners.
  PivotTurn(const ScreenRect& rect, Vec2 pivot, float rotation)
      : at{rect.x + rect.width * pivot.x, rect.y + rect.height * pivot.y},
        c(std::cos(glm::radians(rotation))),
        s(std::sin(glm::radians(rotation))) {}
  Vec2 operator()(Vec2 p) const {
    const Vec2 d = p - at;
    // With y up this turns counter-clockwise: at 90 degrees an offset of (1, 0) becomes (0, 1).
    return at + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
  }
  Vec2 at;
  float c, s;
};
}  // namespace

void Batch2D::AddQuad(const Vec2 corners[4], const Vec2 local[4], const Color& color, float kind, Vec2 half,
                      float radius, uint32_t picture) {
  // Shapes and text need no picture, so they join whatever run is open.
  if (runs_.empty() || (picture != 0 && runs_.back().picture != picture && runs_.back().picture != 0))
    runs_.push_back({vertices_.size(), 0, picture});
  // A run opened by shapes takes the first picture that arrives. Shape, picture 5, text, picture 7
  // gives two runs: the first three quads with 5, the last with 7.
  if (picture != 0) runs_.back().picture = picture;
  const uint8_t r = Byte(color.r), g = Byte(color.g), b = Byte(color.b), a = Byte(color.a);
  // Two triangles sharing the diagonal 0-2, so corners must come in order around the quad.
  for (int i : {0, 1, 2, 0, 2, 3})
    vertices_.push_back({corners[i].x, corners[i].y, local[i].x, local[i].y, r, g, b, a, kind, half.x, half.y, radius,
                         clip_.x, clip_.y, clip_.z, clip_.w});
  runs_.back().count += 6;
}

// Stored as edges, not as a size, and copied into each vertex, so changing the clip needs no new
// run.
void Batch2D::SetClip(const ScreenRect& clip) { clip_ = {clip.x, clip.y, clip.x + clip.width, clip.y + clip.height}; }
void Batch2D::ClearClip() { clip_ = {-1e9f, -1e9f, 1e9f, 1e9f}; }

void Batch2D::DrawPicture(const ScreenRect& rect, uint32_t picture, Vec4 uv, const Color& tint, float rotation,
                          Vec2 pivot) {
  if (rect.width <= 0 || rect.height <= 0 || tint.a <= 0 || picture == 0) return;
  const PivotTurn place(rect, pivot, rotation);
  const Vec2 corners[4] = {place({rect.x, rect.y}), place({rect.x + rect.width, rect.y}),
                           place({rect.x + rect.width, rect.y + rect.height}), place({rect.x, rect.y + rect.height})};
  // v runs down the picture while y runs up the screen, so the bottom corners take v1 (uv.w).
  const Vec2 local[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
  AddQuad(corners, local, tint, 2, {0, 0}, 0, picture);
}

void Batch2D::DrawRect(const ScreenRect& rect, const Color& color, float rotation, float cornerRadius, Vec2 pivot) {
  if (rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
  const Vec2 half{rect.width / 2, rect.height / 2};
  const Vec2 centre{rect.x + half.x, rect.y + half.y};
  const PivotTurn place(rect, pivot, rotation);
  const Vec2 e = half + kEdge;
  const Vec2 local[4] = {{-e.x, -e.y}, {e.x, -e.y}, {e.x, e.y}, {-e.x, e.y}};
  Vec2 corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = place(centre + local[i]);
  // The quad is grown by kEdge but `half` is the true size: a 100 by 40 rectangle passes half (50,
  // 20) with local corners at 51 and 21, and its radius is held to 20 at most.
  AddQuad(corners, local, color, 0, half, std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y)));
}

void Batch2D::DrawCircle(Vec2 centre, float radius, const Color& color) {
  DrawRect({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, color, 0, radius);
}

void Batch2D::DrawText(std::string_view text, Vec2 pos, float size, const Color& color, TextAlign align,
                       FontWeight weight) {
  if (!atlas_ || atlas_->empty() || color.a <= 0) return;
  for (const PlacedGlyph& g : LayoutText(text, pos, size, align, weight).glyphs) {
    const GlyphAtlas::Glyph* glyph = atlas_->Find(g.codepoint, g.weight);
    if (!glyph) continue;
    const float k = g.size / GlyphAtlas::kBakeSize;
    const float x0 = g.origin.x + glyph->left * k, x1 = x0 + glyph->width * k;
    // `top` is subtracted because it counts downwards from the origin; y1 is the glyph's upper
    // edge and pairs with uv0.y.
    const float y1 = g.origin.y - glyph->top * k, y0 = y1 - glyph->height * k;
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const Vec2 uv[4] = {{glyph->uv0.x, glyph->uv1.y}, {glyph->uv1.x, glyph->uv1.y}, {glyph->uv1.x, glyph->uv0.y},
                        {glyph->uv0.x, glyph->uv0.y}};
    AddQuad(corners, uv, color, 1, {0, 0}, 0);
  }
}

}  // namespace wisp
