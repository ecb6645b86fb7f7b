/*
 * Renders the drawable characters in both weights, packs the bitmaps into one fixed-width image
 * and records where each landed. Bake collects the glyphs first, since the image height is known
 * only after packing, then copies the pixels and fills the table that Find searches.
 */
#include "platform/render/glyph_atlas.h"

#include <algorithm>
#include <bit>

#include "platform/render/font_face.h"

namespace wisp {

namespace {
struct Baked {
  char32_t c;
  FontWeight weight;
  FontFace::Sdf sdf;
  int x = 0, y = 0;
};

// Shelf packing, tallest first. Returns the height used.
int Pack(std::vector<Baked>& glyphs, int width) {
  // Glyphs of similar height end up on one shelf this way, so little space is lost beneath the
  // shorter ones.
  std::sort(glyphs.begin(), glyphs.end(), [](const Baked& a, const Baked& b) { return a.sdf.height > b.sdf.height; });
  int x = 0, y = 0, shelf = 0;
  for (Baked& g : glyphs) {
    // One free pixel is kept after each glyph: at x 1000 a glyph 30 wide needs 1031 of 1024, so a
    // new shelf starts.
    if (x + g.sdf.width + 1 > width) {
      x = 0;
      y += shelf + 1;
      shelf = 0;
    }
    g.x = x;
    g.y = y;
    x += g.sdf.width + 1;
    shelf = std::max(shelf, g.sdf.height);
  }
  return y + shelf;
}
}  // namespace

void GlyphAtlas::Bake() {
  glyphs_.clear();
  pixels_.clear();
  std::vector<Baked> baked;
  for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
    const FontFace* face = FontFace::Get(weight);
    if (!face) continue;
    for (char32_t c : DrawableCodepoints()) {
      FontFace::Sdf sdf = face->RenderSdf(c, kBakeSize, kPadding);
      if (sdf.width > 0 && sdf.height > 0) baked.push_back({c, weight, std::move(sdf)});
    }
  }
  if (baked.empty()) return;
  // Rounded up to a power of two: a packed height of 700 gives 1024.
  height_ = static_cast<int>(std::bit_ceil(static_cast<unsigned>(Pack(baked, kWidth))));
  pixels_.assign(static_cast<size_t>(kWidth) * height_, 0);
  for (const Baked& g : baked) {
    for (int row = 0; row < g.sdf.height; ++row)
      std::copy_n(g.sdf.pixels.begin() + static_cast<ptrdiff_t>(row) * g.sdf.width, g.sdf.width,
                  pixels_.begin() + static_cast<ptrdiff_t>(g.y + row) * kWidth + g.x);
    const Vec2 size{kWidth, height_};
    glyphs_[Key(g.c, g.weight)] = {static_cast<float>(g.sdf.left), static_cast<float>(g.sdf.top),
                                   static_cast<float>(g.sdf.width), static_cast<float>(g.sdf.height),
                                   Vec2(g.x, g.y) / size, Vec2(g.x + g.sdf.width, g.y + g.sdf.height) / size};
  }
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(char32_t c, FontWeight weight) const {
  auto it = glyphs_.find(Key(c, weight));
  // Characters that were not baked, such as those with no outline, fall back to the question mark;
  // null when that is missing too.
  if (it == glyphs_.end()) it = glyphs_.find(Key(U'?', weight));
  return it == glyphs_.end() ? nullptr : &it->second;
}

}  // namespace wisp
