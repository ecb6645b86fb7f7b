// Small switches on level objects for event lists:
//   LayerChanger        moves whatever enters its trigger to physics layer `layer`
//   CollidersController enables or disables every collider of its object and children
//   TransformUtils      re-parents its object (stopping its tweens), keeping where it is
#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace wisp {

class LayerChanger : public Component {
 public:
  int layer = 13;

  void OnTriggerEnter(Collider& other) override;
};

class CollidersController : public Component {
 public:
  bool disableAtStart = false;
  std::vector<Ref<Collider>> colliders;  // collected when it starts

  void EnableColliders(bool enable);
  void Start() override;
};

class TransformUtils : public Component {
 public:
  void SetChildOf(Object* parent);
};

}  // namespace wisp
