/*
 * Keeps the restart button hidden until the level-start broadcast arrives, and passes tap contests
 * and instruction text on to the objects the scene has wired. An empty reference is skipped, so a
 * scene may leave an element out. The level-start listener is registered with this component as
 * its owner, which is how OnDestroy finds and removes it.
 */
#include "core/hud_manager.h"

#include "core/game_manager.h"
#include "core/level_session.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"

namespace wisp {

void HUDManager::Start() {
  // Hidden before the mode check, because the housing mode returns without subscribing and must
  // still lose the button.
  if (Object* restart = restartButton.get()) restart->SetActive(false);
  if (GameManager::currentGameMode == GameMode::Housing) return;
  LevelSession::OnStartLevel().AddListener([this] {
    if (Object* restart = restartButton.get()) restart->SetActive(true);
  }, this);
}

void HUDManager::OnDestroy() { LevelSession::StopListening(this); }

Text* HUDManager::GetCountdownLabel() const { return countdownText.get(); }

// With no contest wired, onFinish is not called, so a caller must not depend on its answer.
void HUDManager::StartEscapingMinigame(TapContest::Result onFinish) {
  if (TapContest* contest = tapMinigame.get()) contest->StarGame(std::move(onFinish));
}

void HUDManager::StartTapMinigame(TapContest::Result onFinish) {
  if (TapContest* contest = tapMinigame.get()) contest->StarGame(std::move(onFinish));
}

void HUDManager::ShowInstruction(const std::string& text) {
  Text* label = instructionText.get();
  if (!label) return;
  label->SetText(text);
  // The object is active exactly when the text is not empty, so a later instruction brings the
  // line back after HideInstruction.
  label->gameObject().SetActive(!text.empty());
}

void HUDManager::HideInstruction() { ShowInstruction(""); }

WISP_COMPONENT(HUDManager, Component) {
  t.Field("countdownText", &HUDManager::countdownText);
  t.Field("ingameGiftUIController", &HUDManager::ingameGiftUIController);
  t.Field("uIActionChoiceController", &HUDManager::uIActionChoiceController);
  t.Field("restartButton", &HUDManager::restartButton);
  t.Field("tapMinigame", &HUDManager::tapMinigame);
  t.Field("instructionText", &HUDManager::instructionText);
  t.Method("ShowInstruction", &HUDManager::ShowInstruction);
  t.Method("HideInstruction", &HUDManager::HideInstruction);
}

}  // namespace wisp
