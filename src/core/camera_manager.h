// Switches the game scene's cameras: the overview before the level starts, the close camera
// during play (its mobile variant confined to the level's volume), and on desktop the zoomed-out
// camera while the ghost possesses something.
#pragma once

#include <vector>

#include "platform/math/types.h"
#include "platform/scene/component.h"

namespace wisp {

class Camera;

class CameraManager : public Component {
 public:
  Ref<Object> closeCam;
  Ref<Object> closeCamMobile;
  Ref<Object> zoomOutCam;
  std::vector<Ref<Object>> overViewCam;  // 0 desktop, 1 mobile
  Ref<Camera> mainCamera;
  bool simulateMobile = false;
  Ref<Object> standarConfinner;  // the default confining volume

  bool isMobile() const;
  void Start() override;
  void EnableGameplayCam();
  void EnablePossessCam(bool enableZoomOff);
  void SetSkyColor(Color color);

 private:
  Object* OverviewFor(bool mobile) const;
};

}  // namespace wisp
