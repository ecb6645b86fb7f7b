// Marks a thing the ghost can take over. Shows an outline that brightens as the ghost comes
// near, reports the possession to the rest of the object (a controllable entity, its sound, the
// authored event lists), decides when the ghost is let go, and can be immune or possessable once.
// The ghost's search finds it through a collider on the same object.
#pragma once

#include "platform/math/types.h"
#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace wisp {

class GhostCharacter;
class Outline;

class Possessable : public Component {
 public:
  bool inmuneToPossesion = false;      // cannot be possessed until SetPossesionVulnerable
  bool keepGhostModelActive = false;   // the ghost stays visible inside
  bool unpossessOnMove = false;        // the ghost leaves at the first stick move after a new press
  bool onlyPossessableOnce = true;     // immune after the first unpossession
  bool autoUnpossess = false;          // the ghost leaves by itself after the callback
  float delayBeforeAutoUnpossess = 0.5f;     // seconds after the callback
  float distanceToStartHighlighting = 2.5f;  // horizontal world units: the outline shows within
  float onGetPossesedCallbackDelay = 0;      // seconds between the possession and onGetPossesed
  EventList onGetPossesed;
  EventList onGetUnpossesed;
  Vec3 desiredMove{0};                 // stick input while possessed: (stick x, 0, stick y)
  bool isPossessed = false;
  Ref<Outline> outlineable;
  Ref<GhostCharacter> player;
  bool alreadyTurnedBlue = false;      // the outline shows its possessed look
  Tween colorTween, blurTween, shiftTween;
  bool stopAuraControl = false;        // the glow pulse runs; the outline logic waits

  void SetPossesionVulnerable();
  void SetInmunneToPossesion();
  bool IsInmuneToPossession() const { return inmuneToPossesion; }
  void GetInput(Vec2 input);
};

}  // namespace wisp
