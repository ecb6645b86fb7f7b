/*
 * Update searches for a target, shows the beam to it and then handles the tap, while a collision
 * asks the touched thing to take the ghost in. PossessSpecificElement starts the jump in and
 * notifies the target; the way out is asked of the target through UnPossess, and
 * DoUnPossesionBehaviour performs it. The flags isPossessing, isPossessionOnCD, possessionDisabled
 * and isBeingAbsorbed decide which of these steps may run. Jumps, fades and delays are tweens
 * whose callbacks hold Ref handles and check them before touching the ghost. The worn skin is
 * reached through skinController, so replacing a skin must refresh that reference and the
 * animator.
 */
#include "ghost/ghost_character.h"

#include <limits>

#include "core/camera_manager.h"
#include "core/fx_manager.h"
#include "core/game_data_manager.h"
#include "core/level_session.h"
#include "ghost/character_movement.h"
#include "ghost/connection_controller.h"
#include "ghost/footprint_maker.h"
#include "ghost/jump_sensor.h"
#include "ghost/possessable.h"
#include "ghost/possessable_registry.h"
#include "ghost/primary_pointer.h"
#include "ghost/skin_controller.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_system.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/tween/transform_tweens.h"

namespace wisp {

namespace {
constexpr float kJumpInHeight = 1;
constexpr float kJumpOutHeight = 0.5f;
constexpr float kTrailFadeDuration = 0.1f;
constexpr float kTrailFadeDelayIn = 0.1f;   // after landing inside
constexpr float kTrailFadeDelayOut = 0.2f;  // after leaving
constexpr float kTrailEndDelay = 0.2f;
constexpr float kTurnAwayDelay = 0.05f;
constexpr float kTurnAwayDuration = 0.1f;
constexpr float kSwallowDuration = 0.3f;

// Returns null, with a warning, when the catalogue has no skin or the skin has no template. The
// ghost then goes on without a look, which is why uses of animator and skinController check for
// null.
Object* InstantiateCurrentSkin(Transform& parent) {
  SkinItemData* skin = GameDataManager::get()->GetCurrentSkinItem();
  if (!skin || !skin->prefab) {
    Log::Warning("the current skin has no look template; the ghost is not dressed");
    return nullptr;
  }
  return Instantiate(*skin->prefab.prefab, &parent);
}
}  // namespace

// ---- creation -----------------------------------------------------------------------------

void GhostCharacter::Awake() {
  // Dressing comes first because the steps below pass on the animator and the skin controller it
  // finds.
  DressInCurrentSkin();
  if (!jumpSensor) jumpSensor = gameObject().GetComponentInChildren<JumpSensor>(true);
  if (!lineController) lineController = gameObject().GetComponentInChildren<ConnectionController>(true);
  movement = GetComponent<CharacterPlayerMovement>();
  if (movement) movement->SetAnimator(animator.get());
  selfCollider = GetComponent<Collider>();
  rb = GetComponent<Rigidbody>();
  possessableList.clear();
  // Taken once, at creation. Every jump out without a destination lands at this height, however
  // high the possessed thing stands.
  standardHeight = transform().position().y;
  // The trail's scale is tweened to zero after each jump, so its original size has to be
  // remembered here to be restored later.
  initialFXScale = possessionFxTrail ? possessionFxTrail->transform().localScale() : Vec3(1);
  if (skinController) skinController->EnableCurrentAccessory();
}

void GhostCharacter::DressInCurrentSkin() {
  InstantiateCurrentSkin(transform());
  animator = gameObject().GetComponentInChildren<Animator>();
  skinController = gameObject().GetComponentInChildren<SkinController>();
}

void GhostCharacter::ReplaceSkin() {
  // The old skin is found through skinController, so this must happen before that reference is
  // overwritten below.
  if (Object* old = SkinObject()) Destroy(*old);
  Object* copy = InstantiateCurrentSkin(transform());
  // The search starts at the new copy rather than at the ghost, so it cannot pick up parts of the
  // old skin. Without a copy both references become null.
  skinController = copy ? copy->GetComponentInChildren<SkinController>() : nullptr;
  if (skinController) skinController->EnableCurrentAccessory();
  animator = copy ? copy->GetComponentInChildren<Animator>() : nullptr;
  if (movement) movement->SetAnimator(animator.get());
  FXManager::get()->MakeEffect(Effect::PlayerRespawn, transform().position());
}

Object* GhostCharacter::SkinObject() const { return skinController ? &skinController->gameObject() : nullptr; }

// ---- every frame: search, beam, tap ---------------------------------------------------------

void GhostCharacter::Update() {
  // The target is cleared along with the beam, so no choice from an earlier frame survives the
  // cool-down or an absorption.
  if (possessionDisabled || isPossessionOnCD) {
    DisablePosesssionDotline();
    closestTargetToPossess.reset();
    return;
  }
  closestTargetToPossess = FindNearbyElements();
  if (Possessable* target = closestTargetToPossess.get()) MakePossesionDotline(&target->gameObject());
  else DisablePosesssionDotline();
  // The tap is read after the search, so it acts on the target found in this same frame, the one
  // the beam points at.
  CheckPlayerPossessionInput();
}

// Only colliders with a possessable on their own object count: those alone are asked about,
// however many other colliders stand in reach.
void GhostCharacter::ListSearchColliders() {
  // The two lists grow in step: entry i of one is the collider and entry i of the other its
  // possessable. They hold raw pointers, so they are rebuilt for each search and not kept as a
  // lasting record.
  searchColliders_.clear();
  searchOwners_.clear();
  for (Possessable* owner : PossessableRegistry::All()) {
    if (owner->inmuneToPossesion) continue;
    for (Collider* collider : owner->SearchColliders()) {
      searchColliders_.push_back(collider);
      searchOwners_.push_back(owner);
    }
  }
}

void GhostCharacter::CollectAskedInReach(const Vec3& center) {
  Physics::OverlapSphereAmong(center, possessionRadius, searchColliders_, overlapScratch_);
  // Hits and asked colliders are walked together once instead of searching the list for each hit.
  // With A, B, C, D asked and B, D hit, the index goes from 0 to 1 and then to 3, and owners 1 and
  // 3 are collected. A possessable with two colliders in reach is listed twice, which does not
  // change which one is nearest.
  size_t at = 0;  // the hits come in the order they were asked about
  for (const Ref<Collider>& found : overlapScratch_) {
    while (at < searchColliders_.size() && searchColliders_[at] != found.get()) ++at;
    // A hit with no match left in the list uses up the walk, and stopping here prevents reading an
    // owner past the end.
    if (at == searchColliders_.size()) break;
    possessableList.push_back(searchOwners_[at]);
  }
}

void GhostCharacter::CollectAllInReach(const Vec3& center) {
  Physics::OverlapSphereNonAlloc(center, possessionRadius, overlapScratch_);
  for (const Ref<Collider>& found : overlapScratch_) {
    Collider* collider = found.get();
    if (!collider) continue;
    // Looks just at the collider's own object, not at its parents, and skips immune things, so
    // that both ways of searching accept the same candidates.
    Possessable* candidate = collider->gameObject().GetComponent<Possessable>();
    if (candidate && !candidate->inmuneToPossesion) possessableList.push_back(candidate);
  }
}

Possessable* GhostCharacter::FindNearbyElements() {
  possessableList.clear();
  const Vec3 here = transform().position();
  // The lifted point is used only for the reach test; distances below are measured from the
  // ghost's own position.
  const Vec3 center = here + Vec3(0, kSearchLift, 0);
  // Asking each possessable's colliders costs the same wherever they stand; past a few hundred,
  // the world's bounds tree, which looks only near the ghost, costs less.
  if (PossessableRegistry::All().size() <= kMaxAskedPossessables) {
    ListSearchColliders();
    CollectAskedInReach(center);
  } else {
    CollectAllInReach(center);
  }
  Possessable* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const Ref<Possessable>& entry : possessableList) {
    Possessable* candidate = entry.get();
    if (!candidate) continue;
    const Vec3 offset = candidate->transform().position() - here;
    // Squared distance gives the same order without a square root: offsets (1, 0, 1) and (0, 0,
    // 1.2) give 2 and 1.44, so the second is nearer.
    const float distance = glm::dot(offset, offset);
    // The strict comparison keeps the earlier candidate on a tie. With no candidate at all, best
    // stays null.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  return best;
}

void GhostCharacter::CheckPlayerPossessionInput() {
  if (!pointer::TapEndedThisFrame()) return;
  // A tap while inside something or being absorbed is dropped here; it is not kept for later.
  if (isPossessing || isBeingAbsorbed) return;
  TryPossessNearbyElements();
}

void GhostCharacter::TryPossessNearbyElements() {
  if (isPossessing || isPossessionOnCD || !closestTargetToPossess) return;
  PossessSpecificElement(closestTargetToPossess.get());
}

void GhostCharacter::OnCollisionEnter(const Collision& collision) {
  Object* other = collision.gameObject.get();
  // Parents are searched too, so touching a child part of a possessable counts, unlike in the
  // proximity search. possessionDisabled is not consulted on this path.
  Possessable* target = other ? other->GetComponentInParent<Possessable>() : nullptr;
  if (target && !target->inmuneToPossesion) target->ForcePossessionFromAnywhere();
}

// ---- jumping in -------------------------------------------------------------------------------

void GhostCharacter::PossessSpecificElement(Possessable* pos) {
  if (!pos || isPossessing || isPossessionOnCD) return;
  // Set before anything else happens, so a second request arriving during the steps below is
  // turned away by the check above.
  isPossessing = true;
  DoPossesionBehaviour(*pos);
  currentPossesedEntity = pos;
  // Called last, so the target finds the ghost already attached to it and currentPossesedEntity
  // already set.
  pos->GetPossessed(this);
}

void GhostCharacter::DoPossesionBehaviour(Possessable& target) {
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  if (jumpSensor) jumpSensor->StopJump();
  PlayClip(possessionClip);
  if (movement) movement->DisableMovement(true);
  // The world placement is kept while the parent changes, so the ghost does not jump visibly. The
  // tween below then goes to local zero, which is the target's origin even if the target moves
  // meanwhile.
  transform().SetParent(&target.transform(), true);
  // With the body kinematic and the collider off, neither forces nor contacts disturb the jump,
  // which moves the transform directly.
  if (rb) rb->SetIsKinematic(true);
  if (selfCollider) selfCollider->SetEnabled(false);
  // The previous fade left the trail at scale zero; without this it would play unseen.
  if (possessionFxTrail) possessionFxTrail->transform().SetLocalScale(initialFXScale);
  if (!target.keepGhostModelActive) {
    if (Object* skin = SkinObject()) skin->SetActive(false);
    if (contactShadow) contactShadow->SetActive(false);
  }
  if (possessionFxTrail) possessionFxTrail->Play();
  if (possessionTrails) possessionTrails->SetActive(true);

  Ref<GhostCharacter> self = this;
  // The landing comes 0.4 seconds later, and either object may be gone by then, so the callback
  // holds handles and looks both up again.
  Ref<Possessable> landingIn = &target;
  DOLocalJump(transform(), Vec3(0), kJumpInHeight, 1, kJumpInDuration)
      .SetEase(Ease::InBack)
      .OnComplete([self, landingIn] {
        if (GhostCharacter* ghost = self.get()) ghost->OnJumpInLanded(landingIn.get());
      });
  if (rb) rb->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousSpeculative);
  SetPossessCam(true);
}

void GhostCharacter::OnJumpInLanded(Possessable* target) {
  if (distortionFX) distortionFX->Play();
  FadeTrail();
  // If the target vanished during the jump, only the glow is skipped; the effects and the beam are
  // still finished.
  if (target) target->MakeGlow();
  DisablePosesssionDotline();
}

// The shrink waits 0.1 seconds and takes 0.1, so it is done at 0.2, just when EndTrails stops the
// effect and hides the extra trails.
void GhostCharacter::FadeTrail() {
  if (possessionFxTrail)
    DOScale(possessionFxTrail->transform(), Vec3(0), kTrailFadeDuration).SetDelay(kTrailFadeDelayIn);
  Ref<GhostCharacter> self = this;
  Tweens::Call(kTrailEndDelay, [self] {
    if (GhostCharacter* ghost = self.get()) ghost->EndTrails();
  }).SetTarget(*this);
}

void GhostCharacter::EndTrails() {
  if (possessionFxTrail) possessionFxTrail->Stop();
  if (possessionTrails) possessionTrails->SetActive(false);
}

// ---- jumping out ------------------------------------------------------------------------------

void GhostCharacter::UnpossesCurrentObject() {
  // The ghost changes none of its own state here. It asks the possessed thing to let go, with null
  // meaning no chosen destination, and does nothing when it is not in one.
  if (Possessable* target = currentPossesedEntity.get()) target->UnPossess(nullptr);
}

void GhostCharacter::DoUnPossesionBehaviour(Object* overrideDestination) {
  // Stops a repeated call from starting a second jump out, since isPossessing is cleared further
  // down.
  if (!isPossessing) return;
  Transform& t = transform();
  // Detaching first, with the world placement kept, makes the positions and the scale set below
  // independent of the thing being left.
  t.SetParent(nullptr, true);
  gameObject().SetActive(true);

  // While this is set, Update does not search and PossessSpecificElement refuses, so the ghost
  // cannot go straight back in.
  isPossessionOnCD = true;
  Ref<GhostCharacter> self = this;
  Tweens::Call(kPossessionCooldown, [self] {
    if (GhostCharacter* ghost = self.get()) ghost->isPossessionOnCD = false;
  }).SetTarget(*this);

  if (movement) movement->DisableMovement(false);
  isPossessing = false;
  if (Object* skin = SkinObject()) skin->SetActive(true);
  if (contactShadow) contactShadow->SetActive(true);
  if (rb) {
    rb->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    rb->SetIsKinematic(false);
  }
  SetPossessCam(false);
  PlayClip(unpossessionClip);
  // Must stay ahead of the jump, trail and scale tweens created below, because run after them it
  // could end those as well.
  Tweens::Kill(gameObject(), false);

  if (possessionFxTrail) possessionFxTrail->gameObject().SetActive(true);
  if (possessionTrails) possessionTrails->SetActive(true);
  if (distortionFX) distortionFX->Play();

  const Vec3 here = t.position();
  // For a ghost at (3, 2, 5) with standardHeight 0 and no destination, this gives (3, 0, 5): it
  // comes down where it is.
  const Vec3 destination =
      overrideDestination ? overrideDestination->transform().position() : Vec3(here.x, standardHeight, here.z);
  t.SetRotation(overrideDestination ? overrideDestination->transform().rotation() : Quat(1, 0, 0, 0));

  if (possessionFxTrail) {
    possessionFxTrail->Play();
    possessionFxTrail->transform().SetLocalScale(initialFXScale);
    // The delay of 0.2 plus the 0.1 fade equals the 0.3 seconds of the jump, so the trail is gone
    // at the landing.
    DOScale(possessionFxTrail->transform(), Vec3(0), kTrailFadeDuration).SetDelay(kTrailFadeDelayOut);
  }
  DOJump(t, destination, kJumpOutHeight, 1, kJumpOutDuration).SetEase(Ease::OutQuad).OnComplete([self] {
    GhostCharacter* ghost = self.get();
    if (!ghost) return;
    // The ghost's collider stays off until it lands, so it does not collide with the thing it is
    // leaving on the way.
    if (ghost->selfCollider) ghost->selfCollider->SetEnabled(true);
    ghost->EndTrails();
    ghost->DisablePosesssionDotline();
  });
  // The ghost grows from nothing while it flies. This takes 0.35 seconds, slightly longer than the
  // jump, and the out-back easing overshoots full size before settling at 1.
  t.SetLocalScale(Vec3(0));
  DOScale(t, Vec3(1), kPopOutDuration).SetEase(Ease::OutBack);

  DisablePosesssionDotline();
  currentPossesedEntity.reset();
}

// ---- absorption by an enemy -------------------------------------------------------------------

void GhostCharacter::StartGettingAbsorbed(Object* origin) {
  // From the next Update on, this drops the beam and the chosen target, and it blocks the tap as
  // well.
  possessionDisabled = true;
  if (movement) movement->DisableMovement(true);
  LevelSession::EnableJoystick(false);
  if (origin) {
    const Vec3 here = transform().position();
    const Vec3 from = origin->transform().position();
    // Mirrors the enemy's position through the ghost on the ground plane. With the ghost at (2, 0,
    // 3) and the enemy at (1, 1, 1) the point is (3, 0, 5); keeping the ghost's own height stops
    // it from tilting.
    const Vec3 away = here + Vec3(here.x - from.x, 0, here.z - from.z);
    DOLookAt(transform(), away, kTurnAwayDuration).SetDelay(kTurnAwayDelay);
  }
  if (animator) animator->SetBool("SpeedRun", true);
  if (skinController) skinController->SetScaredFace(true);
  SetFootprints(false);
}

void GhostCharacter::StopGettingAbsorbed() {
  Ref<GhostCharacter> self = this;
  // Walking, possession and the joystick return together after half a second, while the face,
  // footprints and animation below change at once.
  Tweens::Call(kReleaseDelay, [self] {
    GhostCharacter* ghost = self.get();
    if (!ghost) return;
    if (ghost->movement) ghost->movement->DisableMovement(false);
    ghost->possessionDisabled = false;
    LevelSession::EnableJoystick(true);
  }).SetTarget(*this);
  if (skinController) skinController->SetScaredFace(false);
  SetFootprints(true);
  if (animator) {
    animator->SetBool("IsRunning", false);
    animator->SetBool("SpeedRun", false);
  }
  // Cleared without waiting for the delay. Taps still do nothing until then, because
  // possessionDisabled makes Update return before it reads them.
  isBeingAbsorbed = false;
}

// The body stops being pushed by physics so that it stays in the mouth while it shrinks.
void GhostCharacter::GetAbsorbed(Object* enemyMouth) {
  if (!enemyMouth) return;
  Transform& t = transform();
  t.SetParent(&enemyMouth->transform(), true);
  if (rb) rb->SetIsKinematic(true);
  DOScale(t, Vec3(0), kSwallowDuration);
  // Local zero is the mouth's origin, so the ghost keeps heading for it when the enemy moves.
  // Shrink and move share one duration and end together.
  DOLocalMove(t, Vec3(0), kSwallowDuration);
}

// Reaches the makers of the skin worn now and does nothing without one. A skin put on afterwards
// starts with the setting of its own template.
void GhostCharacter::SetFootprints(bool on) {
  Object* skin = SkinObject();
  if (!skin) return;
  for (FootprintMaker* maker : skin->GetComponentsInChildren<FootprintMaker>(true)) maker->canMakePrints = on;
}

// ---- small operations -------------------------------------------------------------------------

void GhostCharacter::Jump() {
  if (animator) animator->SetTrigger("Jump");
}

void GhostCharacter::DisablePossession(bool disable) { possessionDisabled = disable; }

void GhostCharacter::ActivatePreviewAccessory(std::string accID) {
  if (skinController) skinController->EnableTempAccessory(std::move(accID));
}

void GhostCharacter::DisablePreviewAccessory() {
  if (skinController) skinController->DisableTempAccessory();
}

Rigidbody* GhostCharacter::GetBody() const { return rb.get(); }
Collider* GhostCharacter::GetCollider() const { return selfCollider.get(); }

void GhostCharacter::MakePossesionDotline(Object* target) {
  // Update calls this every frame with the current target; the controller ignores repeats, so the
  // beam is not restarted each time.
  if (lineController) lineController->EnableLine(target);
}

void GhostCharacter::DisablePosesssionDotline() {
  if (lineController) lineController->StopLine();
}

void GhostCharacter::SetPossessCam(bool on) {
  if (CameraManager* cams = LevelSession::Cameras()) cams->EnablePossessCam(on);
}

void GhostCharacter::PlayClip(const std::string& clip) {
  // An empty clip name means that no sound is set for the event.
  if (aSource && !clip.empty()) aSource->PlayOneShot(clip);
}

// The body, collider, movement, animator and skin controller are not registered as fields because
// Awake finds them itself. The jump sensor and line controller are registered, and Awake searches
// for them only when they were left unset.
WISP_COMPONENT(GhostCharacter, PlayerCharacter) {
  t.Field("distortionFX", &GhostCharacter::distortionFX);
  t.Field("possessionFxTrail", &GhostCharacter::possessionFxTrail);
  t.Field("possessionTrails", &GhostCharacter::possessionTrails);
  t.Field("contactShadow", &GhostCharacter::contactShadow);
  t.Field("lineController", &GhostCharacter::lineController);
  t.Field("possessionRadius", &GhostCharacter::possessionRadius);
  t.Field("possessedObjColor", &GhostCharacter::possessedObjColor);
  t.Field("jumpSensor", &GhostCharacter::jumpSensor);
  t.Field("aSource", &GhostCharacter::aSource);
  t.Field("possessionClip", &GhostCharacter::possessionClip);
  t.Field("unpossessionClip", &GhostCharacter::unpossessionClip);
  t.Method("PossessSpecificElement", &GhostCharacter::PossessSpecificElement);
  t.Method("DoUnPossesionBehaviour", &GhostCharacter::DoUnPossesionBehaviour);
  t.Method("UnpossesCurrentObject", &GhostCharacter::UnpossesCurrentObject);
  t.Method("StartGettingAbsorbed", &GhostCharacter::StartGettingAbsorbed);
  t.Method("StopGettingAbsorbed", &GhostCharacter::StopGettingAbsorbed);
  t.Method("GetAbsorbed", &GhostCharacter::GetAbsorbed);
  t.Method("ReplaceSkin", &GhostCharacter::ReplaceSkin);
  t.Method("Jump", &GhostCharacter::Jump);
  t.Method("DisablePossession", &GhostCharacter::DisablePossession);
  t.Method("ActivatePreviewAccessory", &GhostCharacter::ActivatePreviewAccessory);
  t.Method("DisablePreviewAccessory", &GhostCharacter::DisablePreviewAccessory);
  t.Method("MakePossesionDotline", &GhostCharacter::MakePossesionDotline);
  t.Method("DisablePosesssionDotline", &GhostCharacter::DisablePosesssionDotline);
}

}  // namespace wisp
