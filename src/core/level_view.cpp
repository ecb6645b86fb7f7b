/*
 * Connects a level's own actions to the game manager in both directions. The manager's level-start
 * broadcast is passed on to this level's OnLevelStart list, and the level's win and loss calls go
 * back to the manager's EndLevel. Start subscribes with this component as owner, and OnDestroy
 * unsubscribes by that owner.
 */
#include "core/level_view.h"

#include "core/game_manager.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void LevelView::Start() {
  GameManager::get()->OnStartLevel.AddListener([this] { OnLevelStartAction(); }, this);
}

void LevelView::OnDestroy() {
  // existing() keeps teardown from creating a manager after the old one has gone.
  if (GameManager* gm = GameManager::existing()) gm->OnStartLevel.RemoveListenersOf(this);
}

void LevelView::OnLevelStartAction() { OnLevelStart.Invoke(); }
// Uses a fixed delay of two seconds; WinLevel and LoseLevel let the caller choose it.
void LevelView::EndLevel(bool win) { GameManager::get()->EndLevel(win, 2.0f); }
void LevelView::WinLevel(float delay) { GameManager::get()->EndLevel(true, delay); }
void LevelView::LoseLevel(float delay) { GameManager::get()->EndLevel(false, delay); }

WISP_STRUCT(LevelSkin) {
  t.Field("skyColor", &LevelSkin::skyColor);
  t.Field("buttonsColor", &LevelSkin::buttonsColor);
}

WISP_COMPONENT(LevelView, Component) {
  t.Field("label", &LevelView::label);
  t.Field("useSkin", &LevelView::useSkin);
  t.Field("levelSkin", &LevelView::levelSkin);
  t.Field("OnLevelStart", &LevelView::OnLevelStart);
  t.Field("customCamConfinner", &LevelView::customCamConfinner);
  t.Method("OnLevelStartAction", &LevelView::OnLevelStartAction);
  t.Method("EndLevel", &LevelView::EndLevel);
  t.Method("WinLevel", &LevelView::WinLevel);
  t.Method("LoseLevel", &LevelView::LoseLevel);
}

}  // namespace wisp
