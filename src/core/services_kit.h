// The publisher services kit as the game sees it: advertisements, analytics reports, A/B-test
// groups and the privacy panel. The game reaches it through ServicesKit::instance(), which is
// null when no kit is installed; every caller checks. Editor runs skip it entirely.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace wisp {

class ServicesKit {
 public:
  virtual ~ServicesKit() = default;

  static ServicesKit* instance() { return instance_.get(); }
  static void Install(std::unique_ptr<ServicesKit> kit) { instance_ = std::move(kit); }

  virtual bool IsRewardedVideoReady() = 0;
  // Without a ready video `done` runs at once with false; otherwise once the video closes, with
  // true only when the reward was earned.
  virtual void ShowRewardedVideo(std::function<void(bool earned)> done) = 0;
  // Runs `action` at once when no interstitial is shown now (waiting time not over, or none
  // ready); otherwise after the ad closes, and the waiting time starts again.
  virtual void ShowInterstitial(std::function<void()> action, float delay = -1, bool force = false) = 0;
  // The waiting time before the next interstitial grows by `seconds` of real time.
  virtual void AddInterstitialDelay(float seconds) = 0;
  virtual void ReportGameStarted(int levelNumber) = 0;
  virtual void ReportGameFinished(bool win, int score) = 0;
  virtual bool IsInAbTestGroup(const std::string& group) = 0;
  virtual void ShowPrivacySettings() = 0;
  // An ad is on screen (the window draws an overlay while it is).
  virtual bool isShowingAd() const = 0;

 private:
  static inline std::unique_ptr<ServicesKit> instance_;
};

}  // namespace wisp
