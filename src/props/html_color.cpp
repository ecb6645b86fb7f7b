/*
 * Parses a colour by its first character: a leading # means hex digits, anything else is looked up
 * in a small name table. Both routes build the result with FromRgb, and `out` is written only on
 * success.
 */
#include "props/html_color.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

namespace wisp {

namespace {
struct NamedColor {
  const char* name;
  unsigned rgb;
};
// Names must be lower case, because the input is lowered before the comparison.
constexpr NamedColor kNames[] = {
    {"black", 0x000000}, {"white", 0xffffff},   {"red", 0xff0000},    {"lime", 0x00ff00},  {"green", 0x008000},
    {"blue", 0x0000ff},  {"yellow", 0xffff00},  {"cyan", 0x00ffff},   {"aqua", 0x00ffff},  {"magenta", 0xff00ff},
    {"fuchsia", 0xff00ff}, {"gray", 0x808080},  {"grey", 0x808080},   {"silver", 0xc0c0c0}, {"maroon", 0x800000},
    {"olive", 0x808000}, {"purple", 0x800080},  {"teal", 0x008080},   {"navy", 0x000080},  {"orange", 0xffa500},
    {"brown", 0xa52a2a}, {"darkblue", 0x0000a0}, {"lightblue", 0xadd8e6},
};

Color FromRgb(unsigned rgb, unsigned a = 255) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a / 255.0f};
}

bool AllHex(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}
}  // namespace

bool ParseHtmlColor(std::string_view text, Color& out) {
  if (!text.empty() && text[0] == '#') {
    const std::string digits(text.substr(1));
    if ((digits.size() != 6 && digits.size() != 8) || !AllHex(digits)) return false;
    // Cannot throw: the digits are already checked, and eight of them fit in 32 bits.
    const unsigned long value = std::stoul(digits, nullptr, 16);
    // For "#ff800040" the shift leaves ff8000 as the colour, and the low byte 40 hex gives alpha
    // 64/255, about 0.25.
    out = digits.size() == 6 ? FromRgb(static_cast<unsigned>(value))
                             : FromRgb(static_cast<unsigned>(value >> 8), static_cast<unsigned>(value & 255));
    return true;
  }
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const NamedColor& n : kNames)
    if (lower == n.name) {
      out = FromRgb(n.rgb);
      return true;
    }
  return false;
}

}  // namespace wisp
