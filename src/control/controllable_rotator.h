// A controllable entity of its own kind for levels that want one; it steers exactly like the base.
#pragma once

#include "control/controllable_entity.h"

namespace wisp {

class ControllableRotator : public ControllableEntity {};

}  // namespace wisp
