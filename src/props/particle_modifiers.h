// Particle helpers for level events:
//   ParticleController            fades a particle system out (emission and speed to 0, and the
//                                 object's sound with them), then stops it
//   ParticleCollisionController   runs an event list when a particle hits one chosen object
#pragma once

#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"

namespace wisp {

class ParticleSystem;

class ParticleController : public Component {
 public:
  Ref<ParticleSystem> particles;
  float duration = 0.8f;  // seconds

  void SlowDeactivation();
};

class ParticleCollisionController : public Component {
 public:
  Ref<Object> collidingObject;
  bool activateOnce = true;
  bool isActivated = false;
  EventList OnCollision;

  void OnParticleCollision(Object& other) override;
};

}  // namespace wisp
