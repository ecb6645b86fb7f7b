/*
 * Registers the abstract base so derived types can name it.
 */
#include "platform/render/blend_shape_target.h"

#include "platform/reflect/type_registry.h"

namespace wisp {

WISP_COMPONENT(BlendShapeTarget, Component) {}

}  // namespace wisp
