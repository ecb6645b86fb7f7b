/*
 * At Start it takes the camera on its own object and the main character's ghost, and if either is
 * missing it leaves the camera as it was.
 */
#include "ghost/assign_player_to_camera.h"

#include "ghost/ghost_character.h"
#include "ghost/main_character.h"
#include "platform/camera/virtual_camera.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

void AssignPlayerToCamera::Start() {
  VirtualCamera* cam = GetComponent<VirtualCamera>();
  GhostCharacter* ghost = MainCharacter();
  if (!cam || !ghost) return;
  cam->Follow(&ghost->gameObject());
  cam->LookAt(&ghost->gameObject());
}

WISP_COMPONENT(AssignPlayerToCamera, Component) {}

}  // namespace wisp
