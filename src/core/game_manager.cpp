/*
 * Builds the level for the current mode and runs it from start to results. Awake calls BuildLevel,
 * which uses a level already in the scene or instantiates a template; StartLevel then opens play
 * and EndLevel closes it. Progress is held in stored indices and the mode in currentGameMode;
 * moving between levels changes those and then reloads the scene, so the next BuildLevel picks
 * them up. The level index counts levels passed, while the prefab index says which template to
 * use.
 */
#include "core/game_manager.h"

#include <cstdio>
#include <utility>
#include <set>

#include "core/achievement_hooks.h"
#include "core/camera_manager.h"
#include "core/game_audio.h"
#include "core/housing_hooks.h"
#include "core/hud_manager.h"
#include "core/lighting_manager.h"
#include "core/player_character.h"
#include "core/level_view.h"
#include "core/main_menu_manager.h"
#include "core/results_manager.h"
#include "core/subsystem_hook.h"
#include "platform/device/application.h"
#include "platform/input/input.h"
#include "platform/input/gestures.h"
#include "platform/input/joystick.h"
#include "platform/log/log.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/type_registry.h"
#include "platform/store/prefs.h"
#include "platform/time/time.h"
#include "core/services_kit.h"

namespace wisp {

namespace {
constexpr const char* kHousePath = "House/Murkel_Home";
constexpr int kFirstTemplateIndex = 0;
constexpr const char* kMenuMusic = "music_menu";
constexpr const char* kLevelMusic = "music_level";

// No play reaches this many levels, and every sum made with a stored index stays far inside an int.
constexpr int kMaxStoredIndex = 1'000'000'000;

// A stored index outside 0..kMaxStoredIndex (a damaged or hand-edited store) reads as 0, with one
// line per key and value.
int ReadStoredIndex(const char* key) {
  const int value = Prefs::GetInt(key, 0);
  if (value >= 0 && value <= kMaxStoredIndex) return value;
  static std::set<std::string> reported;
  // insert reports true only for a new key and value pair, so repeated reads of the same bad value
  // log once.
  if (reported.insert(key + std::string("=") + std::to_string(value)).second)
    Log::Warning(std::string("\"") + key + "\" holds " + std::to_string(value) + ", outside 0 to " +
                 std::to_string(kMaxStoredIndex) + "; reading 0");
  return 0;
}
}  // namespace

int GameManager::currentLevelIndex() { return ReadStoredIndex(kLevelIndexKey); }
void GameManager::SetCurrentLevelIndex(int index) { Prefs::SetInt(kLevelIndexKey, index); }
int GameManager::currentPrefabIndex() { return ReadStoredIndex(kPrefabIndexKey); }
void GameManager::SetCurrentPrefabIndex(int index) { Prefs::SetInt(kPrefabIndexKey, index); }
int GameManager::currentWorldIndex() { return Prefs::GetInt(kWorldIndexKey, 0); }
void GameManager::SetCurrentWorldIndex(int index) { Prefs::SetInt(kWorldIndexKey, index); }

std::string GameManager::LevelTemplatePath(int prefabIndex) {
  char number[16];
  // Templates are numbered from 1 with at least three digits: index 0 gives Level_001 and 11 gives
  // Level_012.
  std::snprintf(number, sizeof number, "%03d", prefabIndex + 1);
  return std::string("Levels/Level_") + number;
}

void GameManager::Awake() {
  // Comes before BuildLevel so that code woken by the new level can already reach the manager.
  SetInstance(this);
  GameAudio::PlayMusic(kMenuMusic);
  BuildLevel();
}

// Builds a level template, unwoken first so that a template with errors can be dropped whole.
Object* GameManager::InstantiateLevel(const std::string& path) {
  std::string error;
  const Prefab* prefab = Resources::Load(path, error);
  if (!prefab) {
    Log::Error("level template " + path + ": " + error);
    return nullptr;
  }
  InstantiateResult built = TryInstantiate(*prefab, nullptr, /*activate=*/false);
  // A root without a LevelView is useless to BuildLevel, so it joins the other errors and the
  // template is rejected.
  if (built.root && !built.root->GetComponent<LevelView>())
    built.errors.push_back(path + ".json: the root object has no LevelView");
  if (!built.errors.empty()) {
    for (const std::string& e : built.errors) Log::Error(e);
    if (built.root) SceneManager::Get().DestroyImmediate(*built.root);
    return nullptr;
  }
  SceneManager::Get().ActivateBuilt(*built.root);
  return built.root;
}

void GameManager::BuildLevel() {
  Time::SetTargetFrameRate(60);
  currentLevel = SceneManager::Get().FindObjectOfType<LevelView>();
  if (debugHousingMode) currentGameMode = GameMode::Housing;

  if (!currentLevel) {
    const bool housing = currentGameMode == GameMode::Housing;
    const std::string path = housing ? kHousePath : LevelTemplatePath(currentPrefabIndex());
    Log::Info(path);
    std::string built = path;
    Object* root = InstantiateLevel(path);
    // Only normal play falls back to the first template: index 4 failing as Level_005 builds
    // Level_001, and the stored index stays at 4. When the first template itself failed, it is not
    // tried twice.
    if (!root && !housing) {
      built = LevelTemplatePath(kFirstTemplateIndex);
      if (path != built) {
        Log::Warning("playing " + built + " instead of " + path);
        root = InstantiateLevel(built);
      }
    }
    if (root) {
      currentLevel = root->GetComponent<LevelView>();
      builtTemplatePath = built;
    }
  }

  LevelView* level = currentLevel.get();
  if (level && level->useSkin) {
    if (CameraManager* cams = camManager.get()) cams->SetSkyColor(level->levelSkin.skyColor);
    if (MainMenuManager* menu = menuManager.get()) menu->SetPlayButtonColor(level->levelSkin.buttonsColor);
  }
  const bool housing = currentGameMode == GameMode::Housing;
  // Showing the housing screen wakes it, and it registers its hook; it takes the house after.
  if (Object* ui = housingUI.get()) ui->SetActive(housing);
  if (housing) {
    if (HousingHooks* house = SubsystemHook<HousingHooks>::Get()) house->EnterHouse(level);
    StartSequence(StartHousingAfterAFrame());
  }
  // The exchange clears the request on whichever build reads it, so it starts play once; a housing
  // build uses it up without playing.
  if (std::exchange(playOnNextBuild_, false) && !housing) StartSequence(StartAgainAfterAFrame());
}

Sequence GameManager::StartAgainAfterAFrame() {
  // BuildLevel runs inside Awake, and CameraManager::Start still has to switch the overview on.
  // Starting play at once would let that Start show the overview again after the gameplay camera
  // was chosen.
  co_await NextFrame();
  if (MainMenuManager* menu = menuManager.get()) menu->StartAfterAD();
  else StartLevel();
}

// Housing opens play without the gameplay camera, the level music or the start report that
// StartLevel adds.
Sequence GameManager::StartHousingAfterAFrame() {
  co_await NextFrame();
  levelStarted_ = true;
  EnableJoystick(true);
  OnStartLevel.Invoke();
}

void GameManager::Update() {
  if (!Application::isEditor()) return;
  if (Input::GetKeyDown(KeyCode::R)) RestartLevel();
  if (Input::GetKeyDown(KeyCode::N)) GoToNextLevel();
  if (Input::GetKeyDown(KeyCode::B)) GoToPrevLevel();
}

void GameManager::OnDestroy() { OnStartLevel.RemoveAllListeners(); }

void GameManager::StartLevel() {
  levelStarted_ = true;
  EnableJoystick(true);
  if (CameraManager* cams = camManager.get()) cams->EnableGameplayCam();
  // Listeners run after the joystick and camera are in place.
  OnStartLevel.Invoke();
  GameAudio::PlayMusic(kLevelMusic);
  ReportStart();
}

void GameManager::ReportStart() {
  if (Application::isEditor()) return;
  // Reported numbers start at 1, so stored index 0 is level 1.
  const int number = currentLevelIndex() + 1;
  if (ServicesKit* kit = ServicesKit::instance()) kit->ReportGameStarted(number);
  Log::Info("OnGameStarted_" + std::to_string(number));
}

void GameManager::EndLevel(bool win, float delay) {
  GameAudio::PlayMusic("");
  GameAudio::PlayEffect(win ? "win" : "lose");
  // The results wait for the delay, but the sequence does not hold up this method: the finish is
  // reported straight away.
  StartSequence(ShowResultsAfter(win, delay));
  ReportFinish(win);
}

Sequence GameManager::ShowResultsAfter(bool win, float delay) {
  co_await Wait(delay);
  if (ResultsManager* results = resultsManager.get()) results->ShowResultsScreen(win);
}

void GameManager::ReportFinish(bool win) {
  if (Application::isEditor()) return;
  if (ServicesKit* kit = ServicesKit::instance()) kit->ReportGameFinished(win, 0);
  Log::Info(std::string("OnGameFinished") + (win ? "True" : "False"));
}

void GameManager::EnableJoystick(bool enable) {
  Object* stick = joystick.get();
  // The control is set idle before its object is switched off, so that held input is let go first.
  // Gestures are reset even without a stick.
  if (!enable) {
    if (stick)
      if (Joystick* control = stick->GetComponent<Joystick>()) control->SetIdle();
    Gestures::ResetAll();
  }
  if (stick) stick->SetActive(enable);
}

void GameManager::GoToNextLevel() {
  const int level = currentLevelIndex() + 1;
  SetCurrentLevelIndex(level);
  int prefab = currentPrefabIndex() + 1;
  SetCurrentPrefabIndex(prefab);
  // With 30 templates, moving on from prefab index 29 gives 30, which wraps to 1, the second
  // template. The level index does not wrap.
  if (totalLevels > 0 && prefab >= totalLevels) {
    // The first template is played once; the loop replays templates 2 to totalLevels. A stored
    // index already past the last template joins the loop too.
    SetCurrentPrefabIndex(1);
    // The unlocks are tested only on a wrap. With 30 templates played in order from the start,
    // wraps come at level index 30, 59 and 88, so loopOne unlocks on the second wrap and secretOne
    // on the third.
    if (AchievementHooks* achievements = SubsystemHook<AchievementHooks>::Get()) {
      if (level > 30) achievements->Unlock("loopOne");
      if (level > 60) achievements->Unlock("secretOne");
    }
  }
  RestartLevel();
}

void GameManager::GoToPrevLevel() {
  int prefab = currentPrefabIndex() - 1;
  int level = currentLevelIndex() - 1;
  // The two indices stop at 0 separately. Going back does not undo a wrap: prefab index 1 leads to
  // 0, not to the last template.
  SetCurrentPrefabIndex(prefab < 0 ? 0 : prefab);
  SetCurrentLevelIndex(level < 0 ? 0 : level);
  RestartLevel();
}

void GameManager::RestartLevel() {
  SceneManager& scenes = SceneManager::Get();
  // Reloads the active scene, so changes to the indices or the mode must be made before the call.
  scenes.LoadScene(scenes.activeScene().buildIndex());
}

void GameManager::RestartLevelPlaying() {
  playOnNextBuild_ = true;
  RestartLevel();
}

void GameManager::RestartFromIngame() {
  RestartLevel();
  if (ServicesKit* kit = ServicesKit::instance()) kit->AddInterstitialDelay(10);
}

void GameManager::ReloadInHousingMode() {
  // The mode stays until changed, so housing lasts through later restarts too.
  currentGameMode = GameMode::Housing;
  RestartLevel();
}

void GameManager::ReloadInNormalMode() {
  currentGameMode = GameMode::Normal;
  RestartLevel();
}

WISP_COMPONENT_NAMED(GameManager, "GameManager", "Component") {
  t.Field("totalLevels", &GameManager::totalLevels);
  t.Field("debugHousingMode", &GameManager::debugHousingMode);
  t.Field("currentMainCharacter", &GameManager::currentMainCharacter);
  t.Field("camManager", &GameManager::camManager);
  t.Field("tutorialManager", &GameManager::tutorialManager);
  t.Field("resultsManager", &GameManager::resultsManager);
  t.Field("hudManager", &GameManager::hudManager);
  t.Field("lightManager", &GameManager::lightManager);
  t.Field("menuManager", &GameManager::menuManager);
  t.Field("housingUI", &GameManager::housingUI);
  t.Field("joystick", &GameManager::joystick);
  t.Field("OnStartLevel", &GameManager::OnStartLevel);
  t.Method("StartLevel", &GameManager::StartLevel);
  t.Method("EnableJoystick", &GameManager::EnableJoystick);
  t.Method("GoToNextLevel", &GameManager::GoToNextLevel);
  t.Method("GoToPrevLevel", &GameManager::GoToPrevLevel);
  t.Method("RestartLevel", &GameManager::RestartLevel);
  t.Method("RestartFromIngame", &GameManager::RestartFromIngame);
  t.Method("ReloadInHousingMode", &GameManager::ReloadInHousingMode);
  t.Method("ReloadInNormalMode", &GameManager::ReloadInNormalMode);
}

}  // namespace wisp
