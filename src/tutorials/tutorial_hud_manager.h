// The tutorial overlay: first-time hints and pointers.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class TutorialHUDManager : public Component {};

}  // namespace wisp
