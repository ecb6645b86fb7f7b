/*
 * Simulates ads with two countdowns driven by one player-loop hook: adLeft_ is above zero while an
 * ad runs, and waitLeft_ holds back unforced interstitials. Both kinds of ad go through StartAd,
 * and both endings, timeout and close button, go through EndAd, which hands the result to the
 * stored callback. Analytics take a separate path: an event becomes one JSON line in Report, which
 * first asks the privacy panel whether it may be written.
 */
#include "services/offline_services_kit.h"

#include <fstream>

#include "platform/log/log.h"
#include "platform/reflect/json.h"
#include "platform/reflect/resources.h"
#include "platform/time/player_loop.h"
#include "platform/time/time.h"
#include "services/privacy_panel.h"

namespace wisp {

// waitLeft_ reads settings_, which works because settings_ is declared before it in the class;
// members are initialised in declaration order.
OfflineServicesKit::OfflineServicesKit(std::filesystem::path dataDir, OfflineKitSettings settings)
    : analyticsFile_(std::move(dataDir) / "analytics.jsonl"),
      settings_(std::move(settings)),
      waitLeft_(settings_.firstInterstitialWait) {
  hook_ = PlayerLoop::AddHook(LoopPhase::Input, [this] { Tick(Time::unscaledDeltaTime()); });
}

// The hook captures this, so it has to be removed before the object is gone, or the loop would
// call Tick on freed memory.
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
  // Each key is read on its own: one that is missing or of the wrong type keeps its default while
  // the others still apply.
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
  // The two countdowns never run together. With an interval of 30 and an ad of 1.5 seconds,
  // waitLeft_ is set to 30 when the ad starts and stays there until it ends, so the next unforced
  // interstitial is possible about 31.5 seconds after the start.
  if (adLeft_ > 0) {
    adLeft_ -= realSeconds;
    if (adLeft_ <= 0) EndAd(/*completed=*/true);
    else if (AdCard* card = card_.get()) card->ShowSecondsLeft(adLeft_);
    return;  // the waiting time starts again once the ad has closed
  }
  if (waitLeft_ > 0) waitLeft_ = std::max(0.0f, waitLeft_ - realSeconds);
}

void OfflineServicesKit::StartAd(const std::string& heading, std::function<void(bool)> done) {
  adLeft_ = settings_.adDuration;
  afterAd_ = std::move(done);
  card_ = AdCard::Open(heading, [this] { EndAd(/*completed=*/false); });
  if (AdCard* card = card_.get()) card->ShowSecondsLeft(adLeft_);
}

void OfflineServicesKit::EndAd(bool completed) {
  adLeft_ = 0;
  if (AdCard* card = card_.get()) card->Close();
  card_.reset();
  // Moved out and emptied before the call, because the callback may start another ad, whose own
  // callback StartAd stores in afterAd_. By then isShowingAd() is already false, and a second
  // EndAd would find nothing to call.
  auto done = std::move(afterAd_);
  afterAd_ = nullptr;
  if (done) done(completed);
}

bool OfflineServicesKit::IsRewardedVideoReady() { return settings_.rewardedReady && adLeft_ <= 0; }

void OfflineServicesKit::ShowRewardedVideo(std::function<void(bool)> done) {
  // The callback is answered in this case too, at once and with false, so the caller is not left
  // waiting.
  if (!IsRewardedVideoReady()) {
    if (done) done(false);
    return;
  }
  Log::Info("ad: rewarded video");
  StartAd("Rewarded video", std::move(done));
}

void OfflineServicesKit::ShowInterstitial(std::function<void()> action, float /*delay*/, bool force) {
  // The action runs on either path: at once when no ad may start, otherwise after the ad. Forcing
  // skips the waiting time but not an ad that is already running.
  if ((waitLeft_ > 0 && !force) || adLeft_ > 0) {
    if (action) action();
    return;
  }
  Log::Info("ad: interstitial");
  waitLeft_ = settings_.interstitialInterval;
  // The result is ignored, so closing an interstitial early continues just as watching it to the
  // end does.
  StartAd("Advertisement", [action = std::move(action)](bool) {
    if (action) action();
  });
}

void OfflineServicesKit::AddInterstitialDelay(float seconds) { waitLeft_ += seconds; }

void OfflineServicesKit::Report(const std::string& line) {
  if (!PrivacyPanel::AnalyticsAllowed()) return;
  std::ofstream out(analyticsFile_, std::ios::app);
  // The flush pushes the line out now, so that the stream state tested next includes a failed
  // write and not only a failed open.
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

void OfflineServicesKit::ShowPrivacySettings() { PrivacyPanel::Open(); }

}  // namespace wisp
