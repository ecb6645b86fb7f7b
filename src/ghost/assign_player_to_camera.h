// Points the virtual camera on its object at the ghost (follow and look at) when it starts.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class AssignPlayerToCamera : public Component {
 public:
  void Start() override;
};

}  // namespace wisp
