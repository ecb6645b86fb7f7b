/*
 * SetView only stores the view, and both components are registered here without fields or methods.
 */
#include "housing/house_view_manager.h"
#include "housing/housing_ui_manager.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void HousingUIManager::SetView(HouseViewManager* view) { view_ = view; }

WISP_COMPONENT(HouseViewManager, LevelView) {}
WISP_COMPONENT(HousingUIManager, Component) {}

}  // namespace wisp
