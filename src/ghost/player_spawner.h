// The level's spawn point: an editor marker whose mesh hides when the level loads. When the level
// starts it plays the particles under it and puts the ghost there, popping it up from nothing
// in 0.2 s.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class PlayerSpawner : public Component {
 public:
  static constexpr float kPopDuration = 0.2f;  // seconds

  void Start() override;
  void SpawnPlayer();
};

}  // namespace wisp
