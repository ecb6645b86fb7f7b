/*
 * Turns UTF-8 text into positioned glyphs and measurements. LayoutText splits the text into lines
 * of code points, adds up their advances and places each line by its alignment. MeasureText runs
 * the same layout and keeps only the metrics, so measured and drawn sizes agree. WrapText builds
 * on MeasureText to insert line breaks. Without a font, estimated sizes are used and no glyphs
 * come out.
 */
#include "platform/render/text.h"

#include <algorithm>
#include <utility>

#include "platform/render/font_face.h"

namespace wisp {

namespace {

// Both ends of each range are included. DrawableCodepoints lists the characters in this order.
constexpr std::pair<char32_t, char32_t> kDrawableRanges[] = {
    {0x20, 0x7E},     {0xA0, 0xFF},     {0x152, 0x153}, {0x2013, 0x2014}, {0x2018, 0x2019}, {0x201C, 0x201D},
    {0x2022, 0x2022}, {0x2026, 0x2026}, {0x20AC, 0x20AC}, {0x2190, 0x2193}, {0x2605, 0x2605}, {0x2665, 0x2665},
    {0x2713, 0x2713}, {0x25B2, 0x25B2}, {0x25B6, 0x25B6}, {0x25BC, 0x25BC}, {0x25C0, 0x25C0},
};

constexpr char32_t kReplacement = U'?';

// Reads one UTF-8 character at `i`; malformed bytes read as one replacement character each.
char32_t NextCodepoint(std::string_view s, size_t& i) {
  // At least one byte is consumed per call, which guarantees that SplitLines ends.
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  // The number of continuation bytes, or -1 for a byte that cannot start a character. Bytes from
  // 0xF8 up get 2 here and are refused on the next line.
  int extra = b0 >= 0xF0 && b0 < 0xF8 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC2 && b0 < 0xE0 ? 1 : -1;
  if (extra < 0 || b0 >= 0xF8) return kReplacement;
  // Keeps the payload bits of the first byte. For E2 82 AC, extra is 2 and the mask 0x0F, so c
  // goes from 0x2 to 0x82 to 0x20AC, the euro sign.
  char32_t c = b0 & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so it is read again as the start of the next character.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return kReplacement;
    c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return c;
}

// There is at least one line, and a final '\n' adds an empty one. A tab becomes a single space,
// and other control characters below 0x20 are dropped.
std::vector<std::vector<char32_t>> SplitLines(std::string_view text) {
  std::vector<std::vector<char32_t>> lines(1);
  for (size_t i = 0; i < text.size();) {
    const char32_t c = NextCodepoint(text, i);
    if (c == U'\n') lines.emplace_back();
    else if (c == U'\t') lines.back().push_back(U' ');
    else if (c >= 0x20) lines.back().push_back(IsDrawableCodepoint(c) ? c : kReplacement);
  }
  return lines;
}

// Pen advances of one line in pixels, one per character (kerning with the next one included).
std::vector<float> Advances(const std::vector<char32_t>& line, const FontFace* face, float size) {
  std::vector<float> out(line.size());
  const float scale = face ? face->Scale(size) : 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (!face) {
      out[i] = 0.55f * size;  // no font: a plausible width so layout still works
      continue;
    }
    float units = face->Advance(line[i]);
    if (i + 1 < line.size()) units += face->Kerning(line[i], line[i + 1]);
    out[i] = units * scale;
  }
  return out;
}

TextMetrics LineMetrics(const FontFace* face, float size) {
  TextMetrics m;
  if (face) {
    const float scale = face->Scale(size);
    m.ascent = face->ascent() * scale;
    m.descent = -face->descent() * scale;
    m.lineHeight = (face->ascent() - face->descent() + face->lineGap()) * scale;
  } else {
    // Ascent and descent add up to the line height, so lines without a font have no gap between
    // them.
    m.ascent = 0.93f * size;
    m.descent = 0.24f * size;
    m.lineHeight = 1.17f * size;
  }
  return m;
}

int Column(TextAlign a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAlign a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

bool IsDrawableCodepoint(char32_t c) {
  return std::any_of(std::begin(kDrawableRanges), std::end(kDrawableRanges),
                     [c](const auto& r) { return c >= r.first && c <= r.second; });
}

std::vector<char32_t> DrawableCodepoints() {
  std::vector<char32_t> out;
  for (const auto& [first, last] : kDrawableRanges)
    for (char32_t c = first; c <= last; ++c) out.push_back(c);
  return out;
}

TextLayout LayoutText(std::string_view text, Vec2 pos, float size, TextAlign align, FontWeight weight) {
  TextLayout out;
  if (text.empty() || size <= 0) return out;
  const FontFace* face = FontFace::Get(weight);
  const auto lines = SplitLines(text);
  TextMetrics& m = out.metrics;
  m = LineMetrics(face, size);
  m.lines = static_cast<int>(lines.size());
  // Three lines at size 10 without a font are 9.3 + 2.4 + 2 * 11.7 = 35.1 high.
  m.height = m.ascent + m.descent + (m.lines - 1) * m.lineHeight;

  std::vector<std::vector<float>> advances;
  std::vector<float> widths;
  for (const auto& line : lines) {
    advances.push_back(Advances(line, face, size));
    float w = 0;
    for (float a : advances.back()) w += a;
    widths.push_back(w);
    m.width = std::max(m.width, w);
  }

  // With y up, the top edge is at pos.y for upper rows, half the height above it for middle ones
  // and the full height for lower ones.
  const float top = pos.y + m.height * (Row(align) / 2.0f);
  for (size_t l = 0; l < lines.size(); ++l) {
    Vec2 pen{pos.x - widths[l] * (Column(align) / 2.0f), top - m.ascent - static_cast<float>(l) * m.lineHeight};
    for (size_t i = 0; i < lines[l].size(); ++i) {
      // Spaces, including the no-break space, give no glyph but still move the pen.
      if (face && lines[l][i] != U' ' && lines[l][i] != 0xA0) out.glyphs.push_back({lines[l][i], weight, pen, size});
      pen.x += advances[l][i];
    }
  }
  return out;
}

TextMetrics MeasureText(std::string_view text, float size, FontWeight weight) {
  return LayoutText(text, {0, 0}, size, TextAlign::UpperLeft, weight).metrics;
}

namespace {
bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// The longest start of `word` (whole UTF-8 characters, at least one) no wider than `maxWidth`.
size_t FittingPrefix(std::string_view word, float size, float maxWidth, FontWeight weight) {
  // Measures whole prefixes, as kerning makes widths depend on neighbours, and stops at the first
  // that is too wide.
  size_t fits = 0;
  for (size_t end = 1; end <= word.size(); ++end) {
    if (end < word.size() && !StartsCharacter(word[end])) continue;
    if (MeasureText(word.substr(0, end), size, weight).width > maxWidth) break;
    fits = end;
  }
  if (fits > 0) return fits;
  // Nothing fits, so one whole character is returned anyway; a result of 0 would keep WrapText
  // cutting forever.
  size_t one = 1;
  while (one < word.size() && !StartsCharacter(word[one])) ++one;
  return one;
}
}  // namespace

std::string WrapText(std::string_view text, float size, float maxWidth, FontWeight weight) {
  std::string out, line;
  bool first = true;
  auto flushLine = [&] {
    if (!first) out += '\n';
    first = false;
    out += line;
    line.clear();
  };
  size_t start = 0;
  // The <= gives text ending in '\n' its last empty line; start then passes the size and the loop
  // ends.
  while (start <= text.size()) {
    const size_t newline = std::min(text.find('\n', start), text.size());
    std::string_view paragraph = text.substr(start, newline - start);
    size_t at = 0;
    while (at < paragraph.size()) {
      // find returns npos when no space is left, and min turns that into the paragraph's end.
      const size_t space = std::min(paragraph.find(' ', at), paragraph.size());
      std::string_view word = paragraph.substr(at, space - at);
      const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (MeasureText(candidate, size, weight).width <= maxWidth) {
        line = candidate;
      } else {
        // The finished line goes out before the long word is cut, so the pieces start on a line of
        // their own.
        if (!line.empty()) flushLine();
        // A word wider than a line (a long file path) is cut between its characters.
        while (MeasureText(word, size, weight).width > maxWidth) {
          const size_t cut = FittingPrefix(word, size, maxWidth, weight);
          if (cut >= word.size()) break;  // one character wider than a line stays as it is
          line = std::string(word.substr(0, cut));
          flushLine();
          word.remove_prefix(cut);
        }
        // The remainder stays open, so following words can still join it.
        line = std::string(word);
      }
      at = space + 1;
    }
    // Runs for empty paragraphs too, which keeps blank lines in the result.
    flushLine();
    start = newline + 1;
  }
  return out;
}

}  // namespace wisp
