/*
 * Runs the life of a possession from the side of the possessed thing. GetPossessed announces it
 * and starts sequences for the delayed callback and, if wanted, for listening to the stick;
 * UnPossess is the one way out, reached from Update, a timer or an outside call. Each possession
 * takes a new number from possessionCount_, which lets a waiting sequence notice that its
 * possession is over. Separately, Update fades the outline by the ghost's distance, unless a glow
 * pulse has set stopAuraControl.
 */
#include "ghost/possessable.h"

#include "ghost/ghost_character.h"
#include "ghost/joystick_broadcast.h"
#include "ghost/main_character.h"
#include "ghost/possessable_registry.h"
#include "ghost/primary_pointer.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/outline.h"
#include "platform/log/log.h"
#include "platform/math/interpolation.h"
#include "platform/physics/collider.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/tween/component_value_tween.h"

namespace wisp {

// ---- creation and every frame -----------------------------------------------------------------

Possessable::~Possessable() { PossessableRegistry::Remove(*this); }

void Possessable::Awake() {
  PossessableRegistry::Add(*this);
  outlineable = GetComponent<Outline>();
  if (outlineable && inmuneToPossesion) outlineable->SetEnabled(false);
}

void Possessable::Start() {
  GhostCharacter* ghost = Player();
  if (Outline* outline = outlineable.get(); outline && ghost) {
    Color c = ghost->possessedObjColor;
    // Starts transparent, so the outline does not show at full strength before UpdateOutline has
    // worked out its alpha.
    c.a = 0;
    outline->SetOutlineColor(c);
  }
}

GhostCharacter* Possessable::Player() {
  if (!player) player = MainCharacter();
  return player.get();
}

void Possessable::Update() {
  // Refreshes the cached ghost, which UpdateOutline and TweenOutlineLook read without looking it
  // up themselves.
  Player();
  UpdateOutline();
  if (unpossessOnMove && isPossessed && glm::length(desiredMove) > 0) {
    // The landing point: one unit from here in the stick's direction.
    Object& holder = Object::Create("PositionHolder");
    // Normalizing makes the distance independent of how far the stick is pushed: (0.3, 0, 0.4)
    // becomes (0.6, 0, 0.8). The length check above keeps a zero vector out.
    holder.transform().SetPosition(transform().position() + glm::normalize(desiredMove));
    UnPossess(&holder);
  }
}

void Possessable::OnDestroy() {
  // The destructor calls Remove as well; the second call finds the slot unlisted and returns.
  PossessableRegistry::Remove(*this);
  // The stick listener captures a raw this and sits in a process-wide list, so it must not outlive
  // the component.
  StopListeningToStick();
}

const std::vector<Collider*>& Possessable::SearchColliders() {
  const uint64_t now = Object::componentChanges();
  // The list is rebuilt only when the change counter differs from the stored one, so repeated
  // searches cost one comparison.
  if (now == searchCollidersAt_) return searchColliders_;
  searchCollidersAt_ = now;
  searchColliders_.clear();
  if (gameObject().GetComponent<Possessable>() == this) searchColliders_ = gameObject().GetComponents<Collider>();
  return searchColliders_;
}

// ---- the outline ------------------------------------------------------------------------------

void Possessable::UpdateOutline() {
  Outline* outline = outlineable.get();
  if (!outline || stopAuraControl) return;
  if (outline->enabled() && inmuneToPossesion) {
    outline->SetEnabled(false);
    return;
  }
  GhostCharacter* ghost = player.get();
  if (!ghost) return;
  const Vec3 ghostAt = ghost->transform().position();
  Vec3 here = transform().position();
  // Taking the ghost's height leaves only the horizontal distance: a ghost 3 units straight above
  // counts as distance 0.
  here.y = ghostAt.y;
  const float distance = glm::distance(ghostAt, here);
  if (distance >= distanceToStartHighlighting) {
    outline->SetEnabled(false);
    return;
  }
  if (inmuneToPossesion) return;
  if (!outline->enabled()) outline->SetEnabled(true);

  // alreadyTurnedBlue makes each look change start its tweens once instead of every frame.
  if (isPossessed && !alreadyTurnedBlue) {
    TweenOutlineLook(kPossessedShift);
    alreadyTurnedBlue = true;
  }
  // A thing that can be possessed only once keeps its possessed look, as it turns immune on
  // release.
  if (!isPossessed && alreadyTurnedBlue && !onlyPossessableOnce) {
    TweenOutlineLook(1);
    alreadyTurnedBlue = false;
  }
  // With a range of 2.5, a ghost at distance 1 gives alpha 0.6; the alpha is 1 at distance 0 and
  // nears 0 at the edge.
  outline->SetOutlineAlpha(Clamp01((distanceToStartHighlighting - distance) / distanceToStartHighlighting));
}

void Possessable::KillOutlineTweens() {
  colorTween.Kill();
  blurTween.Kill();
  shiftTween.Kill();
}

// Colour to the ghost's possessed-object colour, blur and dilate shifts to `shift`.
void Possessable::TweenOutlineLook(float shift) {
  // Old tweens must stop first, or they would go on writing the same outline values as the new
  // ones.
  KillOutlineTweens();
  Outline* outline = outlineable.get();
  GhostCharacter* ghost = player.get();
  if (!outline || !ghost) return;
  colorTween = TweenValue(*outline, &Outline::outlineColor, &Outline::SetOutlineColor)
                   .To(ghost->possessedObjColor, kLookTweenDuration)
                   .SetTarget(*outline);
  blurTween = TweenValue(*outline, &Outline::blurShift, &Outline::SetBlurShift)
                  .To(shift, kLookTweenDuration)
                  .SetTarget(*outline);
  shiftTween = TweenValue(*outline, &Outline::dilateShift, &Outline::SetDilateShift)
                   .To(shift, kLookTweenDuration)
                   .SetTarget(*outline);
}

void Possessable::MakeGlow() {
  Outline* outline = outlineable.get();
  if (!outline) return;
  // Keeps UpdateOutline from switching the outline off in the middle of the pulse; the completion
  // callback clears it.
  stopAuraControl = true;
  Ref<Possessable> self = this;
  TweenValue(*outline, &Outline::fillColor, &Outline::SetFillColor)
      .ToAlpha(kGlowAlpha, kGlowHalfDuration)
      .SetLoops(2, LoopType::Yoyo)
      .SetTarget(*outline)
      .OnComplete([self] {
        if (Possessable* p = self.get()) p->stopAuraControl = false;
      });
}

// ---- possession -------------------------------------------------------------------------------

void Possessable::GetPossessed(GhostCharacter* ghost) {
  if (ghost) {
    player = ghost;
    ghost->DisablePosesssionDotline();
  }
  // On a fresh possession isPossessed is still false while these listeners run.
  onPossessionChanged.Invoke(true);
  const int possession = ++possessionCount_;
  if (unpossessOnMove) StartSequence(ListenForMoveAfterNewPress(possession));
  isPossessed = true;
  StartSequence(PossessedCallback(possession));
}

// The touch whose end made the possession never counts as a move: only a new press does.
Sequence Possessable::ListenForMoveAfterNewPress(int possession) {
  // Skips the current frame, whose press could otherwise satisfy the wait below at once.
  co_await NextFrame();
  co_await WaitUntil([] { return pointer::PressedThisFrame(); });
  // The press may come long after the thing was let go or possessed again: a sequence started as
  // number 1 stops here once the count is 2. The last test prevents a double subscription.
  if (!isPossessed || possession != possessionCount_ || listeningToStick_) co_return;
  onJoystickMove().AddListener([this](Vec2 amount) { GetInput(amount); }, this);
  listeningToStick_ = true;
}

Sequence Possessable::PossessedCallback(int possession) {
  co_await Wait(onGetPossesedCallbackDelay);
  AudioSource* sound = GetComponent<AudioSource>();
  if (sound && !sound->playOnAwake) sound->Play();
  onGetPossesed.Invoke();
  if (!autoUnpossess) co_return;
  co_await Wait(delayBeforeAutoUnpossess);
  // A timer left from an earlier possession does not end a later one.
  if (possession == possessionCount_) UnPossess(nullptr);
}

void Possessable::UnPossess(Object* overrideDestination) {
  // Together with clearing isPossessed before any outside call below, this makes a nested
  // UnPossess from the ghost or a listener return at once.
  if (!isPossessed) return;
  // Leftover stick input would make Update end the next possession on its first frame.
  desiredMove = Vec3(0);
  if (unpossessOnMove) StopListeningToStick();
  isPossessed = false;
  if (GhostCharacter* ghost = Player()) ghost->DoUnPossesionBehaviour(overrideDestination);
  onPossessionChanged.Invoke(false);
  // Set before onGetUnpossesed fires, so a listener can lift the immunity again with
  // SetPossesionVulnerable.
  if (onlyPossessableOnce) inmuneToPossesion = true;
  onGetUnpossesed.Invoke();
}

void Possessable::DelayedUnposses(Object* destination) {
  StartSequence(UnpossessAfter(kDelayedUnpossessWait, destination));
}

// The destination is held as a Ref across the wait; if it is destroyed meanwhile, the ghost is let
// go without a destination.
Sequence Possessable::UnpossessAfter(float seconds, Ref<Object> destination) {
  co_await Wait(seconds);
  UnPossess(destination.get());
}

void Possessable::ForcePossessionFromAnywhere() {
  if (GhostCharacter* ghost = Player()) ghost->PossessSpecificElement(this);
}

void Possessable::StopListeningToStick() {
  if (!listeningToStick_) return;
  onJoystickMove().RemoveListenersOf(this);
  listeningToStick_ = false;
}

// ---- immunity and input -----------------------------------------------------------------------

void Possessable::SetPossesionVulnerable() { inmuneToPossesion = false; }

void Possessable::SetInmunneToPossesion() {
  inmuneToPossesion = true;
  // Hides the outline right away, even during a glow pulse, when UpdateOutline would not act.
  if (outlineable) outlineable->SetEnabled(false);
}

void Possessable::GetInput(Vec2 input) { desiredMove = Vec3(input.x, 0, input.y); }

WISP_COMPONENT(Possessable, Component) {
  t.Field("inmuneToPossesion", &Possessable::inmuneToPossesion);
  t.Field("keepGhostModelActive", &Possessable::keepGhostModelActive);
  t.Field("unpossessOnMove", &Possessable::unpossessOnMove);
  t.Field("onlyPossessableOnce", &Possessable::onlyPossessableOnce);
  t.Field("autoUnpossess", &Possessable::autoUnpossess);
  t.Field("delayBeforeAutoUnpossess", &Possessable::delayBeforeAutoUnpossess);
  t.Field("distanceToStartHighlighting", &Possessable::distanceToStartHighlighting);
  t.Field("onGetPossesedCallbackDelay", &Possessable::onGetPossesedCallbackDelay);
  t.Field("onGetPossesed", &Possessable::onGetPossesed);
  t.Field("onGetUnpossesed", &Possessable::onGetUnpossesed);
  t.Method("GetPossessed", &Possessable::GetPossessed);
  t.Method("UnPossess", &Possessable::UnPossess);
  t.Method("DelayedUnposses", &Possessable::DelayedUnposses);
  t.Method("ForcePossessionFromAnywhere", &Possessable::ForcePossessionFromAnywhere);
  t.Method("MakeGlow", &Possessable::MakeGlow);
  t.Method("SetPossesionVulnerable", &Possessable::SetPossesionVulnerable);
  t.Method("SetInmunneToPossesion", &Possessable::SetInmunneToPossesion);
  t.Method("GetInput", &Possessable::GetInput);
}

}  // namespace wisp
