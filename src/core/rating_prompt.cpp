/*
 * Registers the RatingPrompt component type, with no fields or methods.
 */
#include "core/rating_prompt.h"

#include "platform/reflect/type_registry.h"

namespace wisp {

WISP_COMPONENT(RatingPrompt, Component) {}

}  // namespace wisp
