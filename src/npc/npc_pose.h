// The postures and starting animations of the people of a level.
#pragma once

#include "platform/scene/object.h"  // before codec.h, which needs Object complete
#include "platform/reflect/codec.h"

namespace wisp {

// Only LyingDown is tested by the reactions; Sitting is a starting pose that behaves as Standing.
enum class NPCPose { Standing = 0, Sitting = 1, LyingDown = 2 };

// The animator state a person starts in; each name but None is also the state's name.
enum class InitialAnimation { Crouched = 0, StandingLook = 1, Hitting = 2, Terrified = 3, None = 4 };

template <>
struct EnumNames<NPCPose> {
  static constexpr const char* kTypeName = "NPCPose";
  static constexpr EnumName kNames[] = {{"Standing", 0}, {"Sitting", 1}, {"LyingDown", 2}};
};

template <>
struct EnumNames<InitialAnimation> {
  static constexpr const char* kTypeName = "InitialAnimation";
  static constexpr EnumName kNames[] = {
      {"Crouched", 0}, {"StandingLook", 1}, {"Hitting", 2}, {"Terrified", 3}, {"None", 4}};
};

// The animator state name of a starting animation; empty for None.
const char* InitialAnimationState(InitialAnimation animation);

}  // namespace wisp
