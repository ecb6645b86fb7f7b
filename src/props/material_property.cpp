/*
 * Looks up a material's float property by name and reports a failed lookup in one place for its
 * callers.
 */
#include "props/material_property.h"

#include "platform/log/log.h"
#include "platform/render/shape_renderer.h"
#include "platform/scene/object.h"

namespace wisp {

// The pointer leads to the renderer's own value, so callers write through it, after checking for
// null.
float* MaterialFloat(const Component& modifier, const char* modifierType, ShapeRenderer& renderer,
                     const std::string& property) {
  if (float* value = renderer.FloatProperty(property)) return value;
  Log::Warning(std::string(modifierType) + " on \"" + modifier.gameObject().name() +
               "\": the material has no float property \"" + property + "\"");
  return nullptr;
}

}  // namespace wisp
