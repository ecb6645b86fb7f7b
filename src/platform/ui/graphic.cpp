/*
 * Registers the fields shared by all graphics, plus an alpha setter that changes only color.a and
 * leaves the other channels alone.
 */
#include "platform/ui/graphic.h"

#include "platform/reflect/type_registry.h"

namespace wisp {

namespace {
void SetAlpha(Graphic& g, float a) { g.SetAlpha(a); }
}  // namespace

WISP_COMPONENT(Graphic, Component) {
  t.Field("color", &Graphic::color);
  t.Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget);
  t.Setter("alpha", &SetAlpha);
}

}  // namespace wisp
