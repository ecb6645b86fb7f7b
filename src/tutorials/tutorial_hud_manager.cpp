#include "tutorials/tutorial_hud_manager.h"

#include "platform/reflect/type_registry.h"

namespace wisp {

WISP_COMPONENT(TutorialHUDManager, Component) {}

}  // namespace wisp
