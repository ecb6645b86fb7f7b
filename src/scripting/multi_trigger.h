// A trigger area that reacts once to each of several colliders: the first time a listed collider
// enters, every entry naming it fires and is removed. Colliders named by no entry are ignored.
#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "scripting/reaction.h"

namespace wisp {

class MultiTrigger : public Component {
 public:
  std::vector<Reaction> reactionList;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace wisp
