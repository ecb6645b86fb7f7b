/*
 * Shows a hostage's help canvas at level start and, on release, asks the level above it to win
 * after a delay.
 */
#include "npc/victim_behaviour.h"

#include "core/level_session.h"
#include "core/level_view.h"
#include "platform/audio/audio_source.h"
#include "platform/random/random.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/canvas.h"

namespace wisp {

void VictimBehaviour::Start() {
  // Inactive canvases are searched too, since DisplayHelpCanvas is what switches this one on.
  messageCanvas = gameObject().GetComponentInChildren<Canvas>(/*includeInactive=*/true);
  // The callback uses this object, so it is registered under it and OnDestroy must remove it by
  // the same pointer.
  LevelSession::OnStartLevel().AddListener([this] {
    if (displayHelpOnLevelStart) DisplayHelpCanvas();
  }, this);
}

void VictimBehaviour::OnDestroy() {
  LevelSession::StopListening(this);
}

void VictimBehaviour::DisplayHelpCanvas() {
  if (Canvas* canvas = messageCanvas.get()) canvas->gameObject().SetActive(true);
}

// The sound does not depend on winOnRelease; its pitch varies by up to a tenth either way.
void VictimBehaviour::OnHostageReleased() {
  if (winOnRelease)
    if (LevelView* level = gameObject().GetComponentInParent<LevelView>()) level->WinLevel(kWinDelay);
  if (AudioSource* sound = GetComponent<AudioSource>()) {
    sound->pitch = Random::Range(0.9f, 1.1f);
    sound->Play();
  }
}

WISP_COMPONENT(VictimBehaviour, Component) {
  t.Field("winOnRelease", &VictimBehaviour::winOnRelease);
  t.Field("displayHelpOnLevelStart", &VictimBehaviour::displayHelpOnLevelStart);
  t.Method("DisplayHelpCanvas", &VictimBehaviour::DisplayHelpCanvas);
  t.Method("OnHostageReleased", &VictimBehaviour::OnHostageReleased);
}

}  // namespace wisp
