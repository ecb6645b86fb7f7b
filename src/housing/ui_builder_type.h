// The three tabs of the house builder, one per kind of furnishable spot.
#pragma once

#include "platform/reflect/codec.h"

namespace wisp {

enum class UIBuilderType { WallsAndFloor = 0, Needs = 1, Decoration = 2 };

template <>
struct EnumNames<UIBuilderType> {
  static constexpr const char* kTypeName = "UIBuilderType";
  static constexpr EnumName kNames[] = {{"WallsAndFloor", 0}, {"Needs", 1}, {"Decoration", 2}};
};

}  // namespace wisp
