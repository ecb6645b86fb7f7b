/*
 * Registers the label with the reflection registry under Graphic; `text` alone is registered with
 * a setter, SetText.
 */
#include "platform/ui/text.h"

#include "platform/reflect/type_registry.h"

namespace wisp {

WISP_COMPONENT(Text, Graphic) {
  t.Property("text", &Text::text, &Text::SetText);
  t.Property("fontSize", &Text::fontSize);
  t.Field("alignment", &Text::alignment);
  t.Field("bold", &Text::bold);
  t.Field("bestFit", &Text::bestFit);
}

}  // namespace wisp
