// Typing text out character by character. Characters are UTF-8 code points; with rich text,
// tags such as <b> or <color=#f00> take no time and always appear whole.
#pragma once

#include <string>
#include <string_view>

namespace wisp {

int VisibleCharacterCount(std::string_view text, bool richText);
// The first `visible` characters of `text` (with the tags up to the next character; all of it
// when `visible` is past its end), followed by what is left of `from` past its first `visible`
// characters.
std::string TypedText(std::string_view text, int visible, bool richText, std::string_view from = {});

}  // namespace wisp
