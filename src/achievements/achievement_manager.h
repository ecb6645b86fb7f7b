// The achievement store: a fixed list of definitions, one saved state per definition, progress,
// unlocks, the notification cards and the list window. It lives on one object created with the
// first scene and kept across scene reloads, reached through instance(). Callers name an
// achievement by key or by index; a key no definition has gives index −1, and an index outside
// the list names no achievement, so such calls do nothing.
//
// Saved form: the preference string "AchievementState_" + index holds the state's JSON.
#pragma once

#include <string>
#include <vector>

#include "achievements/achievement_information.h"
#include "core/achievement_hooks.h"
#include "platform/scene/component.h"

namespace wisp {

class AchievenmentStack;
class AchievenmentListIngame;
class AudioSource;

class AchievementManager : public Component, public AchievementHooks {
 public:
  static constexpr const char* kStatePrefix = "AchievementState_";

  // Authored settings.
  float DisplayTime = 3;                 // seconds a notification card stays
  int NumberOnScreen = 3;                // cards shown at once; further cards wait
  bool ShowExactProgress = false;        // cards show the exact progress, not the last notified step
  bool DisplayAchievements = false;      // announce progress of achievements that are not secret
  AchievementStackLocation StackLocation = AchievementStackLocation::TopCenter;
  bool AutoSave = false;                 // save every state after each change of progress
  std::string SpoilerAchievementMessage = "Hidden";
  std::string AchievedSound;             // clip names; empty: silent
  std::string ProgressMadeSound;
  bool UseFinalAchievement = false;      // unlock FinalAchievementKey once all others are achieved
  std::string FinalAchievementKey;
  std::vector<AchievementInfromation> AchievementList;

  // Run-time state.
  std::vector<AchievementState> States;  // one per definition, same order
  Ref<AchievenmentListIngame> achievementsPanel;
  Ref<AchievenmentStack> Stack;

  // The store of this run, or null when none was created.
  static AchievementManager* instance();

  void Awake() override;
  void OnDestroy() override;

  int FindAchievementIndex(const std::string& Key) const;
  void Unlock(const std::string& Key) override;
  void Unlock(int Index);
  void AddAchievementProgress(const std::string& Key, float Progress);
  void AddAchievementProgress(int Index, float Progress);
  void IncrementAchievementProgress(const std::string& Key) { AddAchievementProgress(Key, 1); }
  bool AreAchievementsToClaim() const override;
  void SetAchievementRewardClaimed(const std::string& key);
  int GetAchievedCount() const;
  // Achieved share of all states in percent, rounded to the nearest whole number (halves to even).
  float GetAchievedPercentage() const;
  bool IsUnlocked(const std::string& Key) const;

  void LoadAchievementState();
  void SaveAchievementState();
  void ResetAchievementState();
  void AutoSaveStates();
  void DisplayUnlock(int Index);
  void PlaySound(const std::string& clip);

  void OpenAchievementsWindow() override;

 private:
  bool Valid(int index) const;
  void CheckFinalAchievement();
  void CheckDefinitions() const;

  Ref<AudioSource> source_;
};

}  // namespace wisp
