/*
 * Switches off only the zone's renderer, leaving its object active; a zone without one is
 * unaffected.
 */
#include "scripting/zone_shape.h"

#include "platform/render/shape_renderer.h"
#include "platform/scene/object.h"

namespace wisp {

void HideZoneShape(Component& zone) {
  if (ShapeRenderer* shape = zone.GetComponent<ShapeRenderer>()) shape->SetEnabled(false);
}

}  // namespace wisp
