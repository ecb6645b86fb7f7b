// Marks a thing the ghost can take over. Shows an outline that brightens as the ghost comes
// near, reports the possession to the rest of the object (a controllable entity, its sound, the
// authored event lists), decides when the ghost is let go, and can be immune or possessable once.
// The ghost's search finds it through a collider on the same object.
//
// onPossessionChanged tells the components of the same object that act while possessed (a
// controllable entity) true at the possession and false at the unpossession.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/types.h"
#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace wisp {

class Collider;
class GhostCharacter;
class Outline;

class Possessable : public Component {
 public:
  static constexpr float kDelayedUnpossessWait = 0.4f;  // seconds
  static constexpr float kLookTweenDuration = 0.3f;     // seconds, outline look changes
  static constexpr float kPossessedShift = 0.5f;        // blur and dilate shift while possessed
  static constexpr float kGlowAlpha = 0.2f;             // fill alpha at the glow's peak
  static constexpr float kGlowHalfDuration = 0.25f;     // seconds up, and as many back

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
  EventListOf<bool> onPossessionChanged;  // code-side: true when possessed, false when let go
  Vec3 desiredMove{0};                 // stick input while possessed: (stick x, 0, stick y)
  bool isPossessed = false;
  Ref<Outline> outlineable;
  Ref<GhostCharacter> player;
  bool alreadyTurnedBlue = false;      // the outline shows its possessed look
  Tween colorTween, blurTween, shiftTween;
  bool stopAuraControl = false;        // the glow pulse runs; the outline logic waits

  ~Possessable() override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void GetPossessed(GhostCharacter* ghost);
  // Lets the ghost go (only while possessed) to `overrideDestination`'s placement, or with no
  // destination when it is null.
  void UnPossess(Object* overrideDestination);
  // UnPossess(destination) after 0.4 s.
  void DelayedUnposses(Object* destination);
  // The ghost jumps in whatever the distance.
  void ForcePossessionFromAnywhere();
  // A short pulse of the outline's fill (0.5 s in all); the outline logic waits for it.
  void MakeGlow();
  void SetPossesionVulnerable();
  void SetInmunneToPossesion();
  bool IsInmuneToPossession() const { return inmuneToPossesion; }
  void GetInput(Vec2 input);
  // The colliders through which the ghost's search finds it: those of its own object, or none
  // when another possessable comes first on the object (a collider stands for the first one).
  const std::vector<Collider*>& SearchColliders();

 private:
  friend class PossessableRegistry;
  static constexpr size_t kUnlisted = ~size_t{0};
  GhostCharacter* Player();
  void UpdateOutline();
  void TweenOutlineLook(float shift);
  void KillOutlineTweens();
  void StopListeningToStick();
  Sequence ListenForMoveAfterNewPress(int possession);
  Sequence PossessedCallback(int possession);
  Sequence UnpossessAfter(float seconds, Ref<Object> destination);

  int possessionCount_ = 0;     // tells a stale sequence from the current possession's
  bool listeningToStick_ = false;
  size_t registrySlot_ = kUnlisted;
  std::vector<Collider*> searchColliders_;
  uint64_t searchCollidersAt_ = ~0ull;  // Object::componentChanges() when they were listed
};

}  // namespace wisp
