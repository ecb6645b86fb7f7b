// One achievement as authored with the store (its definition) and as saved for the player (its
// state). The position of a definition in the store's list is the achievement's index; the state
// with the same index belongs to it and is saved under "AchievementState_" + index.
#pragma once

#include <string>

#include "platform/reflect/codec.h"
#include "platform/reflect/json.h"

namespace wisp {

struct AchievementInfromation {
  std::string Key;                 // identity used by every caller
  std::string DisplayName;         // title on the card
  std::string Description;         // text on the card
  std::string LockedIcon;          // sprite while not achieved
  bool LockOverlay = false;        // the locked icon lies over the achieved one instead of replacing it
  std::string AchievedIcon;        // sprite once achieved
  bool isHiddenFromPlayer = false; // secret: its card shows only the spoiler text until achieved
  bool Progression = false;        // counted towards ProgressGoal rather than a single event
  float ProgressGoal = 0;
  float NotificationFrequency = 0; // a progress card is due at every whole multiple of this
  std::string ProgressSuffix;      // unit written after progress numbers
  float CompletionReward = 0;      // coins granted when the reward is claimed
};

struct AchievementState {
  float Progress = 0;
  int LastProgressUpdate = 0;  // the number of the last progress card shown
  bool Achieved = false;
  bool isRewardClaimed = false;

  AchievementState() = default;
  AchievementState(float progress, bool achieved) : Progress(progress), Achieved(achieved) {}

  // The saved form: "Progress", "LastProgressUpdate", "Achieved", "isRewardClaimed", in that order.
  Json ToJson() const;
  // Keys missing from `json`, or of the wrong kind, keep their fresh values; `problem` names the
  // first such key of the wrong kind.
  static AchievementState FromJson(const Json& json, std::string& problem);
};

enum class AchievementStackLocation { TopCenter = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

template <>
struct EnumNames<AchievementStackLocation> {
  static constexpr const char* kTypeName = "AchievementStackLocation";
  static constexpr EnumName kNames[] = {{"TopCenter", 0}, {"TopRight", 1}, {"BottomLeft", 2}, {"BottomRight", 3}};
};

// Numbers as the cards write them: whole numbers without a decimal point, others in the shortest
// form that reads back to the same value ("2.5", "0.1").
std::string AchievementNumber(float value);

}  // namespace wisp
