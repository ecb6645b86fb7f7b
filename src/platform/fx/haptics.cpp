/*
 * Logs each pulse, then passes it to a player shared by the whole process, if one is set.
 */
#include "platform/fx/haptics.h"

#include <string>

#include "platform/log/log.h"

namespace wisp {

namespace {
std::function<void(HapticType)>& Player() {
  static std::function<void(HapticType)> player;
  return player;
}
}  // namespace

const char* Haptics::Name(HapticType type) {
  // A value missing from the table falls through to "Unknown", so the log line still has text.
  for (const EnumName& n : EnumNames<HapticType>::kNames)
    if (n.value == static_cast<int>(type)) return n.name;
  return "Unknown";
}

void Haptics::Pulse(HapticType type) {
  Log::Debug(std::string("haptic: ") + Name(type));
  if (Player()) Player()(type);
}

void Haptics::SetPlayer(std::function<void(HapticType)> player) { Player() = std::move(player); }

}  // namespace wisp
