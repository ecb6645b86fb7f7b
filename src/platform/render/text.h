// Text layout without GL: UTF-8 text in the game's font (DejaVu Sans, regular and bold) laid out
// in screen pixels (origin bottom left, y up). UI layout measures with MeasureText; the 2D batch
// draws the same layout. `size` is the font's em size in pixels. Lines break at '\n' only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/types.h"

namespace wisp {

enum class FontWeight { Regular, Bold };

// Which point of the text block `pos` is: the block's top, middle or bottom edge, and the left
// end, centre or right end of every line.
enum class TextAlign {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

struct TextMetrics {
  float width = 0;       // the widest line, pixels
  float height = 0;      // top of the first line to the bottom of the last, pixels
  float ascent = 0;      // baseline to the top of a line
  float descent = 0;     // baseline to the bottom of a line (positive)
  float lineHeight = 0;  // baseline to baseline
  int lines = 0;         // 0 for empty text
};

struct PlacedGlyph {
  char32_t codepoint;
  FontWeight weight;
  Vec2 origin;  // the pen position on the baseline, pixels
  float size;   // em size in pixels
};

struct TextLayout {
  TextMetrics metrics;
  std::vector<PlacedGlyph> glyphs;  // visible glyphs only (no spaces)
};

TextMetrics MeasureText(std::string_view text, float size, FontWeight weight = FontWeight::Regular);
// The text with line breaks put between words so that no line is wider than `maxWidth` pixels;
// a single word wider than that is cut between its characters.
std::string WrapText(std::string_view text, float size, float maxWidth, FontWeight weight = FontWeight::Regular);
TextLayout LayoutText(std::string_view text, Vec2 pos, float size, TextAlign align = TextAlign::MiddleCenter,
                      FontWeight weight = FontWeight::Regular);

// The characters the game can draw: Latin letters with their accents, digits, punctuation and a
// few symbols (€ ★ ♥ ✓ arrows, ▲ ▶ ▼ ◀). Any other character draws as '?'.
bool IsDrawableCodepoint(char32_t c);
std::vector<char32_t> DrawableCodepoints();

}  // namespace wisp
