// The player's ghost: walks under the joystick, finds the nearest possessable thing within reach
// every frame and links to it with a dotted beam, jumps into it on a tap (or on contact), jumps
// out when the thing lets it go and then waits a short cool-down. An enemy may absorb it. It
// dresses itself in the current skin of the item catalogue. The game manager's
// currentMainCharacter is this component.
//
// Tap: touch number 0 ending this frame, anywhere on the screen (the joystick's release
// included), or the left mouse button going up where the mouse stands in for touches; a release
// whose press a UI control handled (the start button's) is not a tap.
#pragma once

#include <string>
#include <vector>

#include "core/player_character.h"
#include "ghost/main_character.h"
#include "platform/math/types.h"

namespace wisp {

class Animator;
class AudioSource;
class Collider;
class ConnectionController;
class CharacterPlayerMovement;
class JumpSensor;
class ParticleSystem;
class Possessable;
class Rigidbody;
class SkinController;

class GhostCharacter : public PlayerCharacter {
 public:
  static constexpr float kPossessionCooldown = 0.75f;  // seconds from the start of a jump out
  static constexpr float kSearchLift = 0.5f;           // the search sphere's centre above the ghost
  static constexpr float kJumpInDuration = 0.4f;       // seconds, jump height 1, in-back
  static constexpr float kJumpOutDuration = 0.3f;      // seconds, jump height 0.5, out-quad
  static constexpr float kPopOutDuration = 0.35f;      // seconds from scale 0 to 1, out-back
  static constexpr float kReleaseDelay = 0.5f;         // seconds from a won escape to control
  // Up to this many possessables in the scene, the search asks each one's colliders; past it, it
  // looks through every collider in reach.
  static constexpr size_t kMaxAskedPossessables = 256;

  Ref<ParticleSystem> distortionFX;      // burst at the landing inside a target and at leaving
  Ref<ParticleSystem> possessionFxTrail; // trail shown during the jumps
  Ref<Object> possessionTrails;          // further trail objects shown during the jumps
  Ref<Object> contactShadow;             // the soft shadow at the feet, shown with the skin
  Ref<ConnectionController> lineController;  // the dotted beam
  float possessionRadius = 1;            // search radius in world units
  Color possessedObjColor{0.35f, 0.75f, 1.0f, 1.0f};  // outline colour of possessable things
  Ref<Animator> animator;                // the current skin's animator
  Ref<Rigidbody> rb;
  Ref<SkinController> skinController;    // the current skin instance
  Ref<CharacterPlayerMovement> movement;
  std::vector<Ref<Possessable>> possessableList;  // this frame's candidates
  Ref<Possessable> currentPossesedEntity;
  float standardHeight = 0;              // world height when created: landing height of a plain jump out
  Vec3 initialFXScale{1};                // the trail effect's local scale when created
  bool isPossessionOnCD = false;
  bool isPossessing = false;             // from the start of the jump in until the jump out starts
  Ref<Collider> selfCollider;
  Ref<JumpSensor> jumpSensor;
  bool possessionDisabled = false;       // search, beam and tap off (contact still possesses)
  bool isBeingAbsorbed = false;          // set by the enemy that catches the ghost
  Ref<Possessable> closestTargetToPossess;
  Ref<AudioSource> aSource;
  std::string possessionClip;            // sound played once at the jump in
  std::string unpossessionClip;          // sound played once at the jump out

  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;

  // Jumps into `pos` unless a possession or the cool-down runs.
  void PossessSpecificElement(Possessable* pos);
  // Jumps out of the possessed thing (only while possessing) to `overrideDestination`'s
  // placement, or straight down to standardHeight with no rotation when it is null.
  void DoUnPossesionBehaviour(Object* overrideDestination);
  // Lets go of the possessed thing with no destination.
  void UnpossesCurrentObject();
  // An enemy at `origin` has caught the ghost (the enemy has set isBeingAbsorbed).
  void StartGettingAbsorbed(Object* origin);
  // The escape was won: control comes back after kReleaseDelay.
  void StopGettingAbsorbed();
  // The escape was lost: the ghost shrinks into `enemyMouth`.
  void GetAbsorbed(Object* enemyMouth);
  // Puts on the catalogue's current skin in place of the one worn.
  void ReplaceSkin();
  // Fires the animator trigger "Jump" (the hop sensor calls it).
  void Jump();
  void DisablePossession(bool disable);
  void ActivatePreviewAccessory(std::string accID);
  void DisablePreviewAccessory();
  Rigidbody* GetBody() const;
  Collider* GetCollider() const;
  void MakePossesionDotline(Object* target);
  void DisablePosesssionDotline();
  // The nearest non-immune possessable whose collider is within possessionRadius of the point
  // 0.5 above the ghost, by distance from the ghost itself; the first collected wins ties.
  Possessable* FindNearbyElements();

 private:
  void ListSearchColliders();
  // The two ways to the same list (in a different order): asking the listed colliders, or
  // looking through every collider in reach.
  void CollectAskedInReach(const Vec3& center);
  void CollectAllInReach(const Vec3& center);
  void CheckPlayerPossessionInput();
  void TryPossessNearbyElements();
  void DoPossesionBehaviour(Possessable& target);
  void OnJumpInLanded(Possessable* target);
  void FadeTrail();
  void EndTrails();
  void DressInCurrentSkin();
  void SetFootprints(bool on);
  void SetPossessCam(bool on);
  Object* SkinObject() const;
  void PlayClip(const std::string& clip);

  std::vector<Ref<Collider>> overlapScratch_;
  std::vector<Collider*> searchColliders_;  // this frame's colliders to ask about
  std::vector<Possessable*> searchOwners_;  // the possessable each stands for
};

}  // namespace wisp
