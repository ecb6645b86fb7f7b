#include "platform/tween/text_reveal.h"

namespace wisp {

namespace {
bool StartsCodePoint(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// The length of the tag starting at `i`, or 0 when there is none.
size_t TagLength(std::string_view text, size_t i, bool richText) {
  if (!richText || text[i] != '<') return 0;
  const size_t close = text.find_first_of("<>", i + 1);
  if (close == std::string_view::npos || text[close] != '>') return 0;
  return close - i + 1;
}

// The byte offset just past the first `count` code points of `text`.
size_t CodePointOffset(std::string_view text, int count) {
  size_t i = 0;
  for (int seen = 0; i < text.size(); ++i) {
    if (StartsCodePoint(text[i]) && seen++ == count) return i;
  }
  return i;
}
}  // namespace

int VisibleCharacterCount(std::string_view text, bool richText) {
  int count = 0;
  for (size_t i = 0; i < text.size();) {
    if (const size_t tag = TagLength(text, i, richText)) {
      i += tag;
      continue;
    }
    if (StartsCodePoint(text[i])) ++count;
    ++i;
  }
  return count;
}

std::string TypedText(std::string_view text, int visible, bool richText, std::string_view from) {
  size_t end = 0;
  int shown = 0;
  while (end < text.size()) {
    if (const size_t tag = TagLength(text, end, richText)) {
      end += tag;
      continue;
    }
    if (StartsCodePoint(text[end])) {
      if (shown == visible) break;
      ++shown;
    }
    ++end;
  }
  std::string out(text.substr(0, end));
  out.append(from.substr(CodePointOffset(from, visible)));
  return out;
}

}  // namespace wisp
