// Haptic feedback: a short pulse of a named kind. The device's vibration is not driven yet;
// every pulse is logged at Debug level as "haptic: <Kind>", and an app may install a player.
#pragma once

#include <functional>

#include "platform/scene/object.h"  // before codec.h, which needs Object complete
#include "platform/reflect/codec.h"

namespace wisp {

enum class HapticType { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

template <>
struct EnumNames<HapticType> {
  static constexpr const char* kTypeName = "HapticType";
  static constexpr EnumName kNames[] = {{"Selection", 0},   {"Success", 1},      {"Warning", 2},
                                        {"Failure", 3},     {"LightImpact", 4},  {"MediumImpact", 5},
                                        {"HeavyImpact", 6}};
};

class Haptics {
 public:
  static void Pulse(HapticType type);
  static const char* Name(HapticType type);
  // Plays pulses on a device (in addition to the log line); empty to stop.
  static void SetPlayer(std::function<void(HapticType)> player);
};

}  // namespace wisp
