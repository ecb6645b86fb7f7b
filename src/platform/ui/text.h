// A text label: a string drawn in its rect with a font size (canvas units), colour, alignment and
// weight. Line breaks ("\n") start new lines. With bestFit (the default) the renderer draws a text
// too big for its rect at the largest size that fits it; a label that sets it off lets a long line
// run past the rect.
#pragma once

#include <string>

#include "platform/reflect/codec.h"
#include "platform/ui/graphic.h"

namespace wisp {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

template <>
struct EnumNames<TextAnchor> {
  static constexpr const char* kTypeName = "TextAnchor";
  static constexpr EnumName kNames[] = {{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
                                        {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                                        {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};
};

class Text : public Graphic {
 public:
  UiDrawKind drawKind() const override { return UiDrawKind::Text; }

  std::string text;
  int fontSize = 36;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  bool bestFit = true;  // shrink (never grow) the font so the text fits its rect

  void SetText(std::string value) { text = std::move(value); }
};

}  // namespace wisp
