// The two ways the game is played: the level sequence, or the ghost's own house.
#pragma once

#include <cstdint>

#include "platform/reflect/codec.h"

namespace wisp {

enum class GameMode : int32_t { Normal = 0, Housing = 1 };

template <>
struct EnumNames<GameMode> {
  static constexpr const char* kTypeName = "GameMode";
  static constexpr EnumName kNames[] = {{"Normal", 0}, {"Housing", 1}};
};

}  // namespace wisp
