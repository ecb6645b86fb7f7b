// A small level world for game-side tests: a level root, the game manager, a ghost and the
// joystick broadcast, over a fresh physics world stepped one physics step per frame.
#pragma once

#include "core/game_manager.h"
#include "core/level_view.h"
#include "ghost/character_movement.h"
#include "ghost/ghost_character.h"
#include "ghost/joystick_broadcast.h"
#include "platform/physics/physics_fixture.h"

namespace wisp::testing {

class LevelTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    onJoystickMove() = EventListOf<Vec2>();
    Object::Create("Level").AddComponent<LevelView>();
    game = &Object::Create("Game Manager").AddComponent<GameManager>();
    joystick = &Object::Create("Joystick");
    game->joystick = joystick;
    Object& g = Object::Create("Ghost");
    ghost = &g.AddComponent<GhostCharacter>();
    ghost->movement = &g.AddComponent<CharacterPlayerMovement>();
    game->currentMainCharacter = ghost;
  }
  void TearDown() override {
    onJoystickMove() = EventListOf<Vec2>();
    PhysicsTest::TearDown();
  }

  // Lets pending components start, then starts the level as the start button would.
  void StartLevel() {
    Steps(1);
    game->StartLevel();
  }
  static void Stick(Vec2 amount) { onJoystickMove().Invoke(amount); }

  GameManager* game = nullptr;
  GhostCharacter* ghost = nullptr;
  Object* joystick = nullptr;
};

}  // namespace wisp::testing
