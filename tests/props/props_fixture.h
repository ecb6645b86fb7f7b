// Test fixture for physics props and trigger zones: the level fixture plus bodies, boxes and
// trigger areas made in code, and a real ghost with possessable things for the possession rules.
#pragma once

#include <string>

#include "ghost/ghost_character.h"
#include "ghost/possessable.h"
#include "platform/physics/physics.h"
#include "scripting/level_fixture.h"

namespace wisp::testing {

class PropsFixture : public LevelFixture {
 protected:
  void TearDown() override;

  // A box body (1 kg, no gravity unless asked) at `at`.
  Rigidbody& Body(const std::string& name, const Vec3& at, bool gravity = false, bool kinematic = false,
                  const Vec3& size = Vec3(0.5f));
  // A static box collider, or a trigger area.
  BoxCollider& Box(const std::string& name, const Vec3& at, const Vec3& size, bool trigger = false);
  // The player's ghost, known to the game manager as its main character.
  GhostCharacter& Ghost(const Vec3& at = Vec3(0, 0, -10));
  // A possessable body (kinematic, out of the ghost's reach unless placed near it).
  Possessable& Thing(const std::string& name, const Vec3& at);
  // Possesses `thing` and waits for the jump in to land.
  void Possess(GhostCharacter& ghost, Possessable& thing);
};

}  // namespace wisp::testing
