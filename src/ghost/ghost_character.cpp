#include "ghost/ghost_character.h"

#include "ghost/connection_controller.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_system.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void GhostCharacter::Jump() {
  if (animator) animator->SetTrigger("Jump");
}

void GhostCharacter::DisablePossession(bool disable) { possessionDisabled = disable; }

WISP_COMPONENT(GhostCharacter, Component) {
  t.Field("distortionFX", &GhostCharacter::distortionFX);
  t.Field("possessionFxTrail", &GhostCharacter::possessionFxTrail);
  t.Field("possessionTrails", &GhostCharacter::possessionTrails);
  t.Field("lineController", &GhostCharacter::lineController);
  t.Field("possessionRadius", &GhostCharacter::possessionRadius);
  t.Field("possessedObjColor", &GhostCharacter::possessedObjColor);
  t.Field("aSource", &GhostCharacter::aSource);
  t.Field("possessionClip", &GhostCharacter::possessionClip);
  t.Field("unpossessionClip", &GhostCharacter::unpossessionClip);
  t.Method("Jump", &GhostCharacter::Jump);
  t.Method("DisablePossession", &GhostCharacter::DisablePossession);
}

}  // namespace wisp
