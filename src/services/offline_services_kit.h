// The services kit used when no publisher network is reachable, and in every headless run:
// simulated ads (a timer in real time, shown as a full-screen card with a countdown and a close
// button, services/ad_card.h; a rewarded video closed early earns nothing), an interstitial
// waiting time counted in real time, analytics appended as JSON lines to analytics.jsonl in the
// data folder (unless the player switched them off in the kit's privacy panel), and A/B groups
// from the settings file.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "core/services_kit.h"
#include "platform/scene/handle.h"
#include "services/ad_card.h"
#include "platform/store/write_failure_report.h"

namespace wisp {

struct OfflineKitSettings {
  float interstitialInterval = 30;  // seconds of real time between interstitials
  float firstInterstitialWait = 0;  // seconds of real time before the first one
  float adDuration = 1.5f;          // seconds an ad stays on screen
  bool rewardedReady = true;
  std::set<std::string> abGroups;
};

class OfflineServicesKit final : public ServicesKit {
 public:
  OfflineServicesKit(std::filesystem::path dataDir, OfflineKitSettings settings);
  ~OfflineServicesKit() override;

  // Reads the settings file (content "Settings/Services"); defaults when it is absent or bad.
  static OfflineKitSettings LoadSettings();

  bool IsRewardedVideoReady() override;
  void ShowRewardedVideo(std::function<void(bool)> done) override;
  void ShowInterstitial(std::function<void()> action, float delay, bool force) override;
  void AddInterstitialDelay(float seconds) override;
  void ReportGameStarted(int levelNumber) override;
  void ReportGameFinished(bool win, int score) override;
  bool IsInAbTestGroup(const std::string& group) override;
  void ShowPrivacySettings() override;
  bool isShowingAd() const override { return adLeft_ > 0; }

  float interstitialWaitLeft() const { return waitLeft_; }

 private:
  void Tick(float realSeconds);
  // Starts a simulated ad; `done` gets true when it ran its full time, false when closed early.
  void StartAd(const std::string& heading, std::function<void(bool completed)> done);
  void EndAd(bool completed);
  void Report(const std::string& line);

  std::filesystem::path analyticsFile_;
  WriteFailureReport appendFailures_{"the analytics file"};
  OfflineKitSettings settings_;
  float waitLeft_;
  float adLeft_ = 0;
  std::function<void(bool completed)> afterAd_;
  Ref<AdCard> card_;
  int hook_ = 0;
};

}  // namespace wisp
