// Force fields on trigger volumes, pushing every physics step on what stays inside:
// BodyAttractor pulls one chosen body towards the volume's centre; HoleAttractor pulls every body
// towards the centre and pushes it down into the hole. Impulses, per physics step.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class Rigidbody;

class BodyAttractor : public Component {
 public:
  Ref<Rigidbody> reactionBody;  // the one body it acts on
  float pushForce = 10;         // impulse per physics step

  void OnTriggerStay(Collider& other) override;
};

class HoleAttractor : public Component {
 public:
  float pushForce = 1;  // impulse per physics step, towards the centre and down

  void OnTriggerStay(Collider& other) override;
};

}  // namespace wisp
