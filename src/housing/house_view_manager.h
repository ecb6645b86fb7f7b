// The root of the ghost's house, a level root with the house's building spots.
#pragma once

#include "core/level_view.h"

namespace wisp {

class HouseViewManager : public LevelView {};

}  // namespace wisp
