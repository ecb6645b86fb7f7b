// The level's spawn point: an editor marker whose mesh hides when the level loads. Until the level
// starts the ghost waits here, hidden and out of the level's world (it picks nothing up on the
// menu). When the level starts it plays the particles under it and shows the ghost here, popping
// it up from nothing in 0.2 s.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class PlayerSpawner : public Component {
 public:
  static constexpr float kPopDuration = 0.2f;  // seconds

  void Start() override;
  void SpawnPlayer();

 private:
  void ParkPlayer();
};

}  // namespace wisp
