// The services kit used when no publisher network is reachable, and in every headless run:
// simulated ads (a timer in real time; the window shows an overlay meanwhile), an interstitial
// waiting time counted in real time, analytics appended as JSON lines to analytics.jsonl in the
// data folder, and A/B groups from the settings file.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "platform/store/write_failure_report.h"
#include "services/services_kit.h"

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
  void Report(const std::string& line);

  std::filesystem::path analyticsFile_;
  WriteFailureReport appendFailures_{"the analytics file"};
  OfflineKitSettings settings_;
  float waitLeft_;
  float adLeft_ = 0;
  std::function<void()> afterAd_;
  int hook_ = 0;
};

}  // namespace wisp
