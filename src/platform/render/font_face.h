// One TrueType font file loaded for metrics and glyph bitmaps (stb_truetype). The game's two
// faces are found in content/Fonts first, then among the system's DejaVu fonts.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/text.h"

namespace wisp {

class FontFace {
 public:
  // The face of a weight, loaded on first use; null (logged once) when no font file is found.
  static const FontFace* Get(FontWeight weight);

  ~FontFace();

  // Font units to pixels for a font of em size `size`.
  float Scale(float size) const;
  float ascent() const { return ascent_; }  // font units
  float descent() const { return descent_; }  // font units, negative below the baseline
  float lineGap() const { return lineGap_; }
  float Advance(char32_t c) const;  // font units
  // A hash of the font file's bytes: changes whenever the file does.
  uint64_t fingerprint() const { return fingerprint_; }
  float Kerning(char32_t a, char32_t b) const;

  // A signed-distance bitmap of a glyph at em size `size`: 128 on the outline, rising inside,
  // `padding` pixels of falloff around it. Empty for glyphs with no outline (space).
  struct Sdf {
    int width = 0, height = 0;
    int left = 0, top = 0;  // offset of the bitmap's top-left corner from the pen, pixels, y down
    std::vector<uint8_t> pixels;  // rows top to bottom
  };
  Sdf RenderSdf(char32_t c, float size, int padding) const;

 private:
  struct Impl;
  explicit FontFace(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  uint64_t fingerprint_ = 0;
};

}  // namespace wisp
