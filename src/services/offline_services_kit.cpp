#include "services/offline_services_kit.h"

#include <fstream>

#include "platform/log/log.h"
#include "platform/reflect/json.h"
#include "platform/reflect/resources.h"
#include "platform/time/player_loop.h"
#include "platform/time/time.h"

namespace wisp {

OfflineServicesKit::OfflineServicesKit(std::filesystem::path dataDir, OfflineKitSettings settings)
    : analyticsFile_(std::move(dataDir) / "analytics.jsonl"),
      settings_(std::move(settings)),
      waitLeft_(settings_.firstInterstitialWait) {
  hook_ = PlayerLoop::AddHook(LoopPhase::Input, [this] { Tick(Time::unscaledDeltaTime()); });
}

OfflineServicesKit::~OfflineServicesKit() { PlayerLoop::RemoveHook(hook_); }

OfflineKitSettings OfflineServicesKit::LoadSettings() {
  OfflineKitSettings s;
  auto file = Resources::Locate("Settings", "Services");
  if (!file) return s;
  std::string error;
  auto json = Resources::ReadJsonFile(*file, error);
  if (!json || !json->is_object()) {
    Log::Warning(file->string() + " " + (json ? "must hold an object" : error) + "; services use defaults");
    return s;
  }
  auto number = [&](const char* key, float& out) {
    if (auto it = json->find(key); it != json->end()) {
      if (it->is_number()) out = it->get<float>();
      else Log::Warning(file->string() + ": \"" + key + "\" must be a number");
    }
  };
  number("interstitialInterval", s.interstitialInterval);
  number("firstInterstitialWait", s.firstInterstitialWait);
  number("adDuration", s.adDuration);
  if (auto it = json->find("rewardedReady"); it != json->end() && it->is_boolean()) s.rewardedReady = it->get<bool>();
  if (auto it = json->find("abGroups"); it != json->end() && it->is_array())
    for (const Json& g : *it)
      if (g.is_string()) s.abGroups.insert(g.get<std::string>());
  return s;
}

void OfflineServicesKit::Tick(float realSeconds) {
  if (adLeft_ > 0) {
    adLeft_ -= realSeconds;
    if (adLeft_ <= 0) {
      adLeft_ = 0;
      auto done = std::move(afterAd_);
      afterAd_ = nullptr;
      if (done) done();
    }
    return;  // the waiting time starts again once the ad has closed
  }
  if (waitLeft_ > 0) waitLeft_ = std::max(0.0f, waitLeft_ - realSeconds);
}

bool OfflineServicesKit::IsRewardedVideoReady() { return settings_.rewardedReady && adLeft_ <= 0; }

void OfflineServicesKit::ShowRewardedVideo(std::function<void(bool)> done) {
  if (!IsRewardedVideoReady()) {
    if (done) done(false);
    return;
  }
  Log::Info("ad: rewarded video");
  adLeft_ = settings_.adDuration;
  afterAd_ = [done = std::move(done)] {
    if (done) done(true);
  };
}

void OfflineServicesKit::ShowInterstitial(std::function<void()> action, float /*delay*/, bool force) {
  if ((waitLeft_ > 0 && !force) || adLeft_ > 0) {
    if (action) action();
    return;
  }
  Log::Info("ad: interstitial");
  adLeft_ = settings_.adDuration;
  waitLeft_ = settings_.interstitialInterval;
  afterAd_ = std::move(action);
}

void OfflineServicesKit::AddInterstitialDelay(float seconds) { waitLeft_ += seconds; }

void OfflineServicesKit::Report(const std::string& line) {
  std::ofstream out(analyticsFile_, std::ios::app);
  if (out) out << line << '\n' << std::flush;
  if (out) appendFailures_.Succeeded();
  else appendFailures_.Failed("analytics: cannot append to " + analyticsFile_.string());
}

void OfflineServicesKit::ReportGameStarted(int levelNumber) {
  Report(Json{{"event", "game_started"}, {"level", levelNumber}}.dump());
}

void OfflineServicesKit::ReportGameFinished(bool win, int score) {
  Report(Json{{"event", "game_finished"}, {"win", win}, {"score", score}}.dump());
}

bool OfflineServicesKit::IsInAbTestGroup(const std::string& group) { return settings_.abGroups.count(group) > 0; }

void OfflineServicesKit::ShowPrivacySettings() { Log::Info("services: privacy settings"); }

}  // namespace wisp
