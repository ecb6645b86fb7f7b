// The kinds of shared particle effect that FXManager makes at a point. The numbers are stable:
// content and other subsystems store them.
#pragma once

#include "platform/scene/object.h"  // before codec.h, whose inline readers need Object
#include "platform/reflect/codec.h"

namespace wisp {

enum class Effect {
  CoinPick = 0,        // a big coin picked up
  LittleCoinPick = 1,  // a little coin picked up
  PlayerRespawn = 2,   // the ghost changing skin
  SmokePuffDust = 3,   // a puff of dust, free for any caller
};

template <>
struct EnumNames<Effect> {
  static constexpr const char* kTypeName = "Effect";
  static constexpr EnumName kNames[] = {
      {"CoinPick", 0}, {"LittleCoinPick", 1}, {"PlayerRespawn", 2}, {"SmokePuffDust", 3}};
};

}  // namespace wisp
