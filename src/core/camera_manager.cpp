/*
 * Turns camera objects on and off for each phase of a level, choosing the desktop or mobile set by
 * isMobile. Start shows the overview, EnableGameplayCam swaps it for the close camera, and
 * EnablePossessCam then trades the close camera for the zoomed-out one and back. Unset camera
 * references are skipped.
 */
#include "core/camera_manager.h"

#include "core/game_manager.h"
#include "core/level_view.h"
#include "platform/camera/camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/device/application.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

namespace {
void SetActive(const Ref<Object>& o, bool active) {
  if (Object* obj = o.get()) obj->SetActive(active);
}
}  // namespace

bool CameraManager::isMobile() const { return Application::isMobilePlatform() || simulateMobile; }

Object* CameraManager::OverviewFor(bool mobile) const {
  // A list with one entry has no mobile overview, so the mobile lookup gives null.
  const size_t index = mobile ? 1 : 0;
  return index < overViewCam.size() ? overViewCam[index].get() : nullptr;
}

void CameraManager::Start() {
  const bool mobile = isMobile();
  if (Object* o = OverviewFor(mobile)) o->SetActive(true);
  if (Object* o = OverviewFor(!mobile)) o->SetActive(false);
  Object* confiner = standarConfinner.get();
  // GameManager builds the level in its Awake, so the level can be asked here for its own volume;
  // without one the default stays.
  if (LevelView* level = GameManager::get()->currentLevel.get())
    if (Object* custom = level->customCamConfinner.get()) confiner = custom;
  if (Object* cam = closeCamMobile.get())
    if (VirtualCamera* vcam = cam->GetComponent<VirtualCamera>()) vcam->SetConfiner(confiner);
}

void CameraManager::EnableGameplayCam() {
  const bool mobile = isMobile();
  SetActive(mobile ? closeCamMobile : closeCam, true);
  if (Object* o = OverviewFor(mobile)) o->SetActive(false);
}

void CameraManager::EnablePossessCam(bool enableZoomOff) {
  if (isMobile()) return;
  // The two are opposites: true leaves only the zoomed-out camera on, false only the close one.
  SetActive(closeCam, !enableZoomOff);
  SetActive(zoomOutCam, enableZoomOff);
}

void CameraManager::SetSkyColor(Color color) {
  // An unset reference falls back to the platform's main camera.
  Camera* cam = mainCamera ? mainCamera.get() : Camera::main();
  if (cam) cam->backgroundColor = color;
}

WISP_COMPONENT(CameraManager, Component) {
  t.Field("closeCam", &CameraManager::closeCam);
  t.Field("closeCamMobile", &CameraManager::closeCamMobile);
  t.Field("zoomOutCam", &CameraManager::zoomOutCam);
  t.Field("overViewCam", &CameraManager::overViewCam);
  t.Field("mainCamera", &CameraManager::mainCamera);
  t.Field("simulateMobile", &CameraManager::simulateMobile);
  t.Field("standarConfinner", &CameraManager::standarConfinner);
  t.Method("EnableGameplayCam", &CameraManager::EnableGameplayCam);
  t.Method("EnablePossessCam", &CameraManager::EnablePossessCam);
}

}  // namespace wisp
