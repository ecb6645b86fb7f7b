// The ghost's three needs. Their names are part of the stored keys ("LastValueOfEnergy").
#pragma once

#include "platform/reflect/codec.h"

namespace wisp {

enum class StateType { Energy = 0, Food = 1, Fun = 2 };

template <>
struct EnumNames<StateType> {
  static constexpr const char* kTypeName = "StateType";
  static constexpr EnumName kNames[] = {{"Energy", 0}, {"Food", 1}, {"Fun", 2}};
};

// "Energy", "Food" or "Fun".
inline const char* StateName(StateType type) {
  switch (type) {
    case StateType::Food: return "Food";
    case StateType::Fun: return "Fun";
    default: return "Energy";
  }
}

}  // namespace wisp
