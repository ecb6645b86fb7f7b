// Drops copies of a template from inside its own box collider's area: while active, one every
// spawnFrequence seconds (the first on the frame after activation), at a random point of the
// box's top-down area at the box centre's height, randomly turned and scaled by 0.6 to 1.2. With
// a deactivationTime it stops by itself after deactivationTime / 1.5 seconds and runs
// OnSpawnFinish 2 seconds later.
#pragma once

#include "platform/physics/physics_types.h"
#include "platform/reflect/codec.h"
#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"

namespace wisp {

class ObjectSpawner : public Component {
 public:
  static constexpr float kFinishDelay = 2;  // seconds from stopping to OnSpawnFinish

  float spawnFrequence = 0.25f;  // seconds between objects
  TemplateRef objectPrefab;
  bool activateAtStart = false;
  bool isActive = false;
  float lastSpawn = 0;           // seconds since the last object
  Bounds spawnerBounds;          // the box collider's world box, taken at start
  float deactivationTime = 0;    // seconds; 0 runs until stopped
  EventList OnSpawnFinish;

  void Start() override;
  void Update() override;
  void ActivateSpawner();
  void DeactivateSpawner();

 private:
  Sequence StopLater();
  void SpawnOne();
};

}  // namespace wisp
