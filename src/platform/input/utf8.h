// UTF-8 text as typed by players: cleaning what the keyboard hands us, and counting, trimming
// and deleting by characters (code points) rather than bytes.
#pragma once

#include <string>
#include <string_view>

namespace wisp::utf8 {

// The valid characters of `text`, without control characters (below U+0020 and U+007F);
// invalid, overlong and surrogate sequences are dropped.
std::string Clean(std::string_view text);
// Characters in valid UTF-8 text.
int Length(std::string_view text);
// The first `maxChars` characters of valid UTF-8 text.
std::string_view Truncate(std::string_view text, int maxChars);
// Removes the last character of valid UTF-8 text (nothing when empty).
void PopBack(std::string& text);

}  // namespace wisp::utf8
