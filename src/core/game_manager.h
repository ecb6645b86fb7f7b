// The game manager decides which level is played, builds it when the game scene loads, starts
// and ends it, and moves along the level sequence. Progress lives in the preferences store (read
// and written on every access) and the game mode in a process-wide static, so both survive the
// scene reload that every change of level or mode makes.
#pragma once

#include "core/game_mode.h"
#include "core/singleton.h"
#include "platform/reflect/event_list.h"

namespace wisp {

class LevelView;
class GhostCharacter;
class CameraManager;
class TutorialHUDManager;
class ResultsManager;
class HUDManager;
class LightingManager;
class MainMenuManager;

class GameManager : public Singleton<GameManager> {
 public:
  int totalLevels = 5;
  bool debugHousingMode = false;
  Ref<GhostCharacter> currentMainCharacter;
  Ref<CameraManager> camManager;
  Ref<TutorialHUDManager> tutorialManager;
  Ref<ResultsManager> resultsManager;
  Ref<HUDManager> hudManager;
  Ref<LightingManager> lightManager;
  Ref<MainMenuManager> menuManager;
  Ref<Object> housingUI;  // the housing screen's object, shown only in the housing mode
  Ref<LevelView> currentLevel;
  Ref<Object> joystick;
  EventList OnStartLevel;
  std::string builtTemplatePath;  // the resource path of the level template built; empty for an authored root
  static inline GameMode currentGameMode = GameMode::Normal;

  static constexpr const char* kLevelIndexKey = "CurrentLevelIndex";
  static constexpr const char* kPrefabIndexKey = "CurrentPrefabIndex";
  static constexpr const char* kWorldIndexKey = "CurrentWorldIndex";

  static int currentLevelIndex();
  static void SetCurrentLevelIndex(int index);
  static int currentPrefabIndex();
  static void SetCurrentPrefabIndex(int index);
  static int currentWorldIndex();
  static void SetCurrentWorldIndex(int index);
  // "Levels/Level_" and the template number (index + 1) with at least three digits.
  static std::string LevelTemplatePath(int prefabIndex);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void StartLevel();
  void EndLevel(bool win, float delay);
  void EnableJoystick(bool enable);
  void GoToNextLevel();
  void GoToPrevLevel();
  void RestartLevel();
  void RestartFromIngame();
  void ReloadInHousingMode();
  void ReloadInNormalMode();

 private:
  void BuildLevel();
  Object* InstantiateLevel(const std::string& path);
  Sequence StartHousingAfterAFrame();
  Sequence ShowResultsAfter(bool win, float delay);
  void ReportStart();
  void ReportFinish(bool win);
};

}  // namespace wisp
