/*
 * Registers the outline's fields and setters under string names; the colour fields are listed, but
 * the two setters that take a whole colour are not.
 */
#include "platform/fx/outline.h"

#include "platform/reflect/type_registry.h"

namespace wisp {

WISP_COMPONENT(Outline, Component) {
  t.Field("outlineColor", &Outline::outlineColor);
  t.Field("outlineWidth", &Outline::outlineWidth);
  t.Field("blurShift", &Outline::blurShift);
  t.Field("dilateShift", &Outline::dilateShift);
  t.Field("fillColor", &Outline::fillColor);
  // These setters change one component or value at a time.
  t.Method("SetOutlineAlpha", &Outline::SetOutlineAlpha);
  t.Method("SetOutlineWidth", &Outline::SetOutlineWidth);
  t.Method("SetBlurShift", &Outline::SetBlurShift);
  t.Method("SetDilateShift", &Outline::SetDilateShift);
  t.Method("SetFillAlpha", &Outline::SetFillAlpha);
}

}  // namespace wisp
