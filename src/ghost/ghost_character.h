// The player's ghost: walks under the joystick, finds the nearest possessable thing within reach
// every frame and links to it with a dotted beam, jumps into it on a tap (or on contact), jumps
// out when the thing lets it go and then waits a short cool-down. An enemy may absorb it. It
// dresses itself in the current skin of the item catalogue. The game manager's
// currentMainCharacter is this component.
#pragma once

#include <string>
#include <vector>

#include "platform/math/types.h"
#include "platform/scene/component.h"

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

class GhostCharacter : public Component {
 public:
  static constexpr float kPossessionCooldown = 0.75f;  // seconds after the start of a jump out

  Ref<ParticleSystem> distortionFX;      // burst at the landing inside a target and at leaving
  Ref<ParticleSystem> possessionFxTrail; // trail shown during the jumps
  Ref<Object> possessionTrails;          // further trail objects shown during the jumps
  Ref<ConnectionController> lineController;  // the dotted beam
  float possessionRadius = 1;            // search radius in world units, from 0.5 above the ghost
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
  std::string possessionClip;            // sound asset played at the jump in
  std::string unpossessionClip;          // sound asset played at the jump out

  // Fires the animator trigger "Jump" (the hop sensor calls it).
  void Jump();
  void DisablePossession(bool disable);
};

}  // namespace wisp
