/*
 * Validates, counts and cuts UTF-8 text by its lead and continuation bytes. Clean checks every
 * sequence in full; the other functions only tell continuation bytes from the rest, so they depend
 * on text that is already valid, such as Clean's output.
 */
#include "platform/input/utf8.h"

namespace wisp::utf8 {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid sequence at text[i], or 0 when it is not one.
size_t SequenceLength(std::string_view text, size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  size_t n;
  char32_t cp;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0)
    n = 2, cp = c & 0x1F;
  else if ((c & 0xF0) == 0xE0)
    n = 3, cp = c & 0x0F;
  else if ((c & 0xF8) == 0xF0)
    n = 4, cp = c & 0x07;
  else
    return 0;
  if (i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const auto cc = static_cast<unsigned char>(text[i + k]);
    if (!IsContinuation(cc)) return 0;
    cp = (cp << 6) | (cc & 0x3F);
  }
  // The smallest code point that needs n bytes, indexed by n. The bytes C0 AF decode to 0x2F,
  // below 0x80, and are rejected as overlong.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}
}  // namespace

std::string Clean(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t n = SequenceLength(text, i);
    if (n == 0) {
      // Skips a single byte, so a good character after a broken lead survives: E2 41 loses E2 and
      // keeps "A".
      ++i;
      continue;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    if (n > 1 || (c >= 0x20 && c != 0x7F)) out.append(text.substr(i, n));
    i += n;
  }
  return out;
}

int Length(std::string_view text) {
  int count = 0;
  for (char c : text)
    if (!IsContinuation(static_cast<unsigned char>(c))) ++count;
  return count;
}

std::string_view Truncate(std::string_view text, int maxChars) {
  int count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
    // Cutting where the next character starts keeps the last one whole: "éa" cut to 1 character
    // keeps both bytes of "é".
    if (count == maxChars) return text.substr(0, i);
    ++count;
  }
  return text;
}

void PopBack(std::string& text) {
  while (!text.empty()) {
    const auto c = static_cast<unsigned char>(text.back());
    text.pop_back();
    // The first byte that is not a continuation is the character's lead, so the whole character is
    // gone.
    if (!IsContinuation(c)) return;
  }
}

}  // namespace wisp::utf8
