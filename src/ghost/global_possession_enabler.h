// Lets level events switch the ghost's search and tap possession off and on again.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class GlobalPossessionEnabler : public Component {
 public:
  void PossessionEnabled(bool enabled);
};

}  // namespace wisp
