/*
 * Gathers the spots of the house and switches which of their buttons and which cameras are active.
 * GetBuilderList has to run first, because the visibility calls walk the list it fills. Cameras
 * and buttons are both switched through the active state of their objects.
 */
#include "housing/house_view_manager.h"

#include "core/level_session.h"
#include "ghost/ghost_character.h"
#include "housing/house_builder_ui.h"
#include "housing/housing_ui_manager.h"
#include "platform/camera/virtual_camera.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

namespace {
void Show(const Ref<VirtualCamera>& cam, bool visible) {
  if (VirtualCamera* c = cam.get()) c->gameObject().SetActive(visible);
}
}  // namespace

void HouseViewManager::GetBuilderList() {
  // Cleared first, so a repeated call does not list a spot twice.
  builderUIList.clear();
  for (HouseBuilderUI* spot : gameObject().GetComponentsInChildren<HouseBuilderUI>(/*includeInactive=*/true))
    builderUIList.emplace_back(spot);
  SetUIBuildersReferences();
  // Runs after setup, so the spots are wired but their buttons stay hidden until a tab is shown.
  for (const Ref<HouseBuilderUI>& spot : builderUIList)
    if (spot) spot->gameObject().SetActive(false);
  // Without a current ghost the camera keeps the target it had.
  if (VirtualCamera* cam = playCam.get())
    if (GhostCharacter* ghost = LevelSession::CurrentGhost()) cam->Follow(&ghost->gameObject());
}

void HouseViewManager::SetUIBuildersReferences() {
  for (const Ref<HouseBuilderUI>& spot : builderUIList)
    if (spot) spot->SetManagerAndSetup(this);
}

void HouseViewManager::SwitchDecorationMode(bool decoMode) {
  Show(decoCam, decoMode);
  Show(playCam, !decoMode);
  // Entering decoration mode starts on the walls-and-floor tab; leaving it passes false, which
  // hides every spot.
  SetUIBuildersVisibility(decoMode, UIBuilderType::WallsAndFloor);
}

void HouseViewManager::SetUIBuildersVisibility(bool show, UIBuilderType type) {
  for (const Ref<HouseBuilderUI>& spot : builderUIList)
    if (spot) spot->gameObject().SetActive(show && spot->builderType == type);
}

void HouseViewManager::EnableSelectionCamera(bool enable, Object* follow) {
  VirtualCamera* cam = selectCam.get();
  if (!cam) return;
  // The target is set before the camera is switched on, so it does not start out on the previous
  // spot. Closing passes null, which clears the target.
  cam->Follow(follow);
  cam->LookAt(follow);
  cam->gameObject().SetActive(enable);
}

void HouseViewManager::SetBuildingTypeTab(int index) {
  // The index is the numeric value of UIBuilderType, so tabs must be numbered like the enum. A
  // value that no spot has leaves all buttons hidden.
  SetUIBuildersVisibility(true, static_cast<UIBuilderType>(index));
}

WISP_COMPONENT(HouseViewManager, LevelView) {
  t.Field("decoCam", &HouseViewManager::decoCam);
  t.Field("playCam", &HouseViewManager::playCam);
  t.Field("selectCam", &HouseViewManager::selectCam);
  t.Method("GetBuilderList", &HouseViewManager::GetBuilderList);
  t.Method("SetUIBuildersReferences", &HouseViewManager::SetUIBuildersReferences);
  t.Method("SwitchDecorationMode", &HouseViewManager::SwitchDecorationMode);
  t.Method("SetBuildingTypeTab", &HouseViewManager::SetBuildingTypeTab);
}

}  // namespace wisp
