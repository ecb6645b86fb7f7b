#include "platform/ui/text.h"

#include "platform/reflect/type_registry.h"

namespace wisp {

namespace {
void SetLabel(Text& t, std::string text) { t.SetText(std::move(text)); }
void SetFontSize(Text& t, int size) { t.fontSize = size; }
}  // namespace

WISP_COMPONENT(Text, Graphic) {
  t.Field("text", &Text::text);
  t.Field("fontSize", &Text::fontSize);
  t.Field("alignment", &Text::alignment);
  t.Field("bold", &Text::bold);
  t.Field("bestFit", &Text::bestFit);
  t.Setter("text", &SetLabel);
  t.Setter("fontSize", &SetFontSize);
}

}  // namespace wisp
