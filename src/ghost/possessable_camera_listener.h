// A dedicated camera for one possessable thing: its object (with a virtual camera) comes on with
// priority 50 when the thing's possession callback fires and goes off at the unpossession. Its
// object must be active when the level starts, so that it can subscribe.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class Possessable;

class PossessableCameraListener : public Component {
 public:
  static constexpr int kActivePriority = 50;

  Ref<Possessable> possessable;

  void Start() override;
  void Activate();
  void Deactivate();
};

}  // namespace wisp
