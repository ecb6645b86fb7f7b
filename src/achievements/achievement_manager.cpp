/*
 * Keeps the player's achievement progress, decides when an achievement is reached and announces it
 * by sound and card. Awake makes one store the current instance, loads the states and only then
 * registers the hooks through which other code reports events. Calls by key are resolved to an
 * index; progress that reaches the goal goes on to Unlock, and both paths update the state, call
 * DisplayUnlock and then save if AutoSave is set. States and definitions are matched by position
 * alone, here and in the saved preferences.
 */
#include "achievements/achievement_manager.h"

#include <cfenv>
#include <cmath>

#include "achievements/achievement_list_ingame.h"
#include "achievements/achievement_stack.h"
#include "core/subsystem_hook.h"
#include "core/achievement_progress.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/store/prefs.h"

namespace wisp {

namespace {
Ref<AchievementManager> g_instance;

std::string StateKey(size_t index) { return AchievementManager::kStatePrefix + std::to_string(index); }
}  // namespace

AchievementManager* AchievementManager::instance() { return g_instance.get(); }

void AchievementManager::Awake() {
  // A second store removes its own object and registers nothing; its OnDestroy then sees that it
  // is not the instance and leaves the first one's hooks alone.
  if (AchievementManager* other = g_instance.get(); other && other != this) {
    Destroy(gameObject());
    return;
  }
  g_instance = this;
  if (!transform().parent()) DontDestroyOnLoad(gameObject());
  source_ = GetComponent<AudioSource>();
  Stack = gameObject().GetComponentInChildren<AchievenmentStack>(/*includeInactive=*/true);
  achievementsPanel = gameObject().GetComponentInChildren<AchievenmentListIngame>(/*includeInactive=*/true);
  CheckDefinitions();
  LoadAchievementState();
  SubsystemHook<AchievementHooks>::Register(this);
  // The handler captures nothing and looks the store up at each call, so it holds no pointer that
  // could outlive the store.
  achievement_progress::SetHandler([](const std::string& key, int amount) {
    if (AchievementManager* store = instance()) store->AddAchievementProgress(key, static_cast<float>(amount));
  });
}

void AchievementManager::OnDestroy() {
  if (g_instance.get() != this) return;
  SubsystemHook<AchievementHooks>::Unregister(this);
  achievement_progress::SetHandler(nullptr);
  g_instance = nullptr;
}

void AchievementManager::CheckDefinitions() const {
  for (const AchievementInfromation& a : AchievementList)
    if (a.Progression && a.NotificationFrequency < 1)
      Log::Warning("achievement \"" + a.Key + "\": NotificationFrequency must be at least 1; it shows no progress cards");
}

// States is empty until it has been loaded, so both sizes are tested; a call before that does
// nothing.
bool AchievementManager::Valid(int index) const {
  return index >= 0 && static_cast<size_t>(index) < AchievementList.size() && static_cast<size_t>(index) < States.size();
}

int AchievementManager::FindAchievementIndex(const std::string& Key) const {
  // With duplicate keys the first definition wins and later ones can be reached only by index.
  for (size_t i = 0; i < AchievementList.size(); ++i)
    if (AchievementList[i].Key == Key) return static_cast<int>(i);
  return -1;
}

void AchievementManager::Unlock(const std::string& Key) { Unlock(FindAchievementIndex(Key)); }

void AchievementManager::Unlock(int Index) {
  // A repeated unlock gives no second card or sound. This test also ends the recursion when
  // CheckFinalAchievement unlocks the final achievement and so comes back here.
  if (!Valid(Index) || States[Index].Achieved) return;
  States[Index].Progress = AchievementList[Index].ProgressGoal;
  States[Index].Achieved = true;
  // Both fields must be set by now because DisplayUnlock reads them: full progress leads past the
  // step search, and Achieved lets a secret achievement be announced.
  DisplayUnlock(Index);
  AutoSaveStates();
  if (UseFinalAchievement) CheckFinalAchievement();
}

// The final achievement falls due when nothing but it is left.
void AchievementManager::CheckFinalAchievement() {
  for (size_t i = 0; i < States.size(); ++i) {
    if (States[i].Achieved) continue;
    if (i < AchievementList.size() && AchievementList[i].Key == FinalAchievementKey) Unlock(FinalAchievementKey);
    return;
  }
  Unlock(FinalAchievementKey);
}

void AchievementManager::AddAchievementProgress(const std::string& Key, float Progress) {
  AddAchievementProgress(FindAchievementIndex(Key), Progress);
}

void AchievementManager::AddAchievementProgress(int Index, float Progress) {
  if (!Valid(Index) || !AchievementList[Index].Progression) return;
  AchievementState& state = States[Index];
  // The sum is compared before it is stored: 9 plus 3 with a goal of 10 unlocks, and Unlock sets
  // the progress to exactly 10.
  if (state.Progress + Progress >= AchievementList[Index].ProgressGoal) {
    Unlock(Index);
    return;
  }
  state.Progress += Progress;
  // Comes before the save because it may advance LastProgressUpdate, which is saved with the
  // state.
  DisplayUnlock(Index);
  AutoSaveStates();
}

void AchievementManager::DisplayUnlock(int Index) {
  if (!Valid(Index)) return;
  const AchievementInfromation& info = AchievementList[Index];
  AchievementState& state = States[Index];
  if (!(DisplayAchievements && !info.isHiddenFromPlayer) && !state.Achieved) return;
  AchievenmentStack* stack = Stack.get();
  if (info.Progression && state.Progress < info.ProgressGoal) {
    const int every = static_cast<int>(info.NotificationFrequency);
    if (every < 1) return;
    // Truncating the frequency can only add steps to try, since the test in the loop uses the
    // exact value.
    const int steps = static_cast<int>(info.ProgressGoal) / every;
    // Searches from the highest step down, so a jump over several steps gives one card. With goal
    // 100, frequency 25, progress 60 and last step 1, steps 4 and 3 fail (100 and 75) and step 2
    // matches (50).
    for (int i = steps; i > state.LastProgressUpdate; --i) {
      if (state.Progress >= info.NotificationFrequency * static_cast<float>(i)) {
        PlaySound(ProgressMadeSound);
        state.LastProgressUpdate = i;
        if (stack) stack->ScheduleAchievementDisplay(Index);
        return;
      }
    }
    return;
  }
  PlaySound(AchievedSound);
  if (stack) stack->ScheduleAchievementDisplay(Index);
}

void AchievementManager::PlaySound(const std::string& clip) {
  AudioSource* source = source_.get();
  if (!source || clip.empty()) return;
  source->clip = clip;
  source->Play();
}

bool AchievementManager::AreAchievementsToClaim() const {
  for (const AchievementState& s : States)
    if (s.Achieved && !s.isRewardClaimed) return true;
  return false;
}

void AchievementManager::SetAchievementRewardClaimed(const std::string& key) {
  const int index = FindAchievementIndex(key);
  if (!Valid(index)) return;
  States[index].isRewardClaimed = true;
  // Saved even without AutoSave, along with any progress of other achievements not yet saved.
  SaveAchievementState();
}

int AchievementManager::GetAchievedCount() const {
  int n = 0;
  for (const AchievementState& s : States) n += s.Achieved ? 1 : 0;
  return n;
}

float AchievementManager::GetAchievedPercentage() const {
  if (States.empty()) return 0;
  const double share = static_cast<double>(GetAchievedCount()) / static_cast<double>(States.size()) * 100.0;
  // nearbyint follows the current rounding mode, so the mode is set for this call and put back
  // afterwards. 1 of 8 is 12.5 and gives 12; 3 of 8 is 37.5 and gives 38.
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(share);
  std::fesetround(mode);
  return static_cast<float>(rounded);
}

bool AchievementManager::IsUnlocked(const std::string& Key) const {
  const int index = FindAchievementIndex(Key);
  return Valid(index) && States[index].Achieved;
}

void AchievementManager::LoadAchievementState() {
  States.clear();
  States.reserve(AchievementList.size());
  // The saved key holds only the position, so inserting or reordering definitions would hand saved
  // states to other achievements; new ones belong at the end. Each pass adds exactly one state,
  // readable or not, to keep the positions in step.
  for (size_t i = 0; i < AchievementList.size(); ++i) {
    const std::string key = StateKey(i);
    if (!Prefs::HasKey(key)) {
      States.emplace_back();
      continue;
    }
    std::string problem;
    const Json json = Json::parse(Prefs::GetString(key), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) problem = "not JSON";
    States.push_back(json.is_discarded() ? AchievementState() : AchievementState::FromJson(json, problem));
    if (!problem.empty()) Log::Warning("saved achievement state " + key + ": " + problem + "; the rest keeps its defaults");
  }
}

void AchievementManager::SaveAchievementState() {
  for (size_t i = 0; i < States.size(); ++i) Prefs::SetString(StateKey(i), States[i].ToJson().dump());
  Prefs::Save();
}

void AchievementManager::ResetAchievementState() {
  States.clear();
  for (size_t i = 0; i < AchievementList.size(); ++i) {
    Prefs::DeleteKey(StateKey(i));
    States.emplace_back();
  }
  // Writes the fresh states under the keys just deleted, whatever AutoSave says.
  SaveAchievementState();
}

void AchievementManager::AutoSaveStates() {
  if (AutoSave) SaveAchievementState();
}

void AchievementManager::OpenAchievementsWindow() {
  if (AchievenmentListIngame* window = achievementsPanel.get()) window->OpenWindow();
}

WISP_COMPONENT(AchievementManager, Component) {
  t.Field("DisplayTime", &AchievementManager::DisplayTime);
  t.Field("NumberOnScreen", &AchievementManager::NumberOnScreen);
  t.Field("ShowExactProgress", &AchievementManager::ShowExactProgress);
  t.Field("DisplayAchievements", &AchievementManager::DisplayAchievements);
  t.Field("StackLocation", &AchievementManager::StackLocation);
  t.Field("AutoSave", &AchievementManager::AutoSave);
  t.Field("SpoilerAchievementMessage", &AchievementManager::SpoilerAchievementMessage);
  t.Field("AchievedSound", &AchievementManager::AchievedSound);
  t.Field("ProgressMadeSound", &AchievementManager::ProgressMadeSound);
  t.Field("UseFinalAchievement", &AchievementManager::UseFinalAchievement);
  t.Field("FinalAchievementKey", &AchievementManager::FinalAchievementKey);
  t.Field("AchievementList", &AchievementManager::AchievementList);
  // Unlock is overloaded, so the cast picks the version that takes a key.
  t.Method("Unlock", static_cast<void (AchievementManager::*)(const std::string&)>(&AchievementManager::Unlock));
  t.Method("IncrementAchievementProgress", &AchievementManager::IncrementAchievementProgress);
  t.Method("SaveAchievementState", &AchievementManager::SaveAchievementState);
  t.Method("ResetAchievementState", &AchievementManager::ResetAchievementState);
}

}  // namespace wisp
