#include "platform/ui/graphic.h"

#include "platform/reflect/type_registry.h"

namespace wisp {

namespace {
void SetRaycastTarget(Graphic& g, bool on) { g.SetRaycastTarget(on); }
void SetAlpha(Graphic& g, float a) { g.SetAlpha(a); }
}  // namespace

WISP_COMPONENT(Graphic, Component) {
  t.Field("color", &Graphic::color);
  t.Field("raycastTarget", &Graphic::raycastTarget);
  t.Setter("raycastTarget", &SetRaycastTarget);
  t.Setter("alpha", &SetAlpha);
}

}  // namespace wisp
