/*
 * Registers the marker component under its name, with no fields or methods.
 */
#include "services/services_manager.h"

#include "platform/reflect/type_registry.h"

namespace wisp {

WISP_COMPONENT_NAMED(ServicesManager, "ServicesManager", "Component") {}

}  // namespace wisp
