// Colours written as HTML does: "#RRGGBB", "#RRGGBBAA" or a basic colour name ("red", "teal").
#pragma once

#include <string_view>

#include "platform/math/types.h"

namespace wisp {

// False (and `out` untouched) when the text is not a colour.
bool ParseHtmlColor(std::string_view text, Color& out);

}  // namespace wisp
