/*
 * Turns an achievement's saved state into JSON and back, and formats numbers for the cards.
 * Reading is tolerant: each value is checked for its kind before it is taken, so one damaged value
 * costs only itself. The definition type is registered field by field, while the state relies on
 * its own conversion.
 */
#include "achievements/achievement_information.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/reflect/type_registry.h"

namespace wisp {

Json AchievementState::ToJson() const {
  Json j = Json::object();
  j["Progress"] = Progress;
  j["LastProgressUpdate"] = LastProgressUpdate;
  j["Achieved"] = Achieved;
  j["isRewardClaimed"] = isRewardClaimed;
  return j;
}

AchievementState AchievementState::FromJson(const Json& json, std::string& problem) {
  AchievementState s;
  if (!json.is_object()) {
    problem = "not an object";
    return s;
  }
  auto read = [&](const char* key, auto& out, auto isKind) {
    auto it = json.find(key);
    if (it == json.end()) return;
    // The kind is tested before get_to, which would throw on a mismatch.
    if (isKind(*it)) it->get_to(out);
    else if (problem.empty()) problem.append("\"").append(key).append("\" has the wrong type");
  };
  read("Progress", s.Progress, [](const Json& v) { return v.is_number(); });
  // Stricter than Progress, which takes any number: 2.0 is refused here and the default 0 stays.
  read("LastProgressUpdate", s.LastProgressUpdate, [](const Json& v) { return v.is_number_integer(); });
  read("Achieved", s.Achieved, [](const Json& v) { return v.is_boolean(); });
  read("isRewardClaimed", s.isRewardClaimed, [](const Json& v) { return v.is_boolean(); });
  return s;
}

std::string AchievementNumber(float value) {
  // The bound keeps the cast in range and leaves larger values to the exponent form: 50 gives
  // "50", 1e9 gives "1e+09".
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e9f)
    return std::to_string(static_cast<long long>(value));
  if (!std::isfinite(value)) return "0";
  // The shortest form that reads back as the same float (every standard library has snprintf).
  char buffer[32];
  // Nine significant digits are enough for any float, so the loop ends with an exact form. For 2.5
  // one digit gives "2", which reads back differently, and two give "2.5".
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  return buffer;
}

WISP_STRUCT(AchievementInfromation) {
  t.Field("Key", &AchievementInfromation::Key);
  t.Field("DisplayName", &AchievementInfromation::DisplayName);
  t.Field("Description", &AchievementInfromation::Description);
  t.Field("LockedIcon", &AchievementInfromation::LockedIcon);
  t.Field("LockOverlay", &AchievementInfromation::LockOverlay);
  t.Field("AchievedIcon", &AchievementInfromation::AchievedIcon);
  t.Field("isHiddenFromPlayer", &AchievementInfromation::isHiddenFromPlayer);
  t.Field("Progression", &AchievementInfromation::Progression);
  t.Field("ProgressGoal", &AchievementInfromation::ProgressGoal);
  t.Field("NotificationFrequency", &AchievementInfromation::NotificationFrequency);
  t.Field("ProgressSuffix", &AchievementInfromation::ProgressSuffix);
  t.Field("CompletionReward", &AchievementInfromation::CompletionReward);
}

}  // namespace wisp
