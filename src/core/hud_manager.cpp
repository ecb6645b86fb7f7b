#include "core/hud_manager.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"

namespace wisp {

Text* HUDManager::GetCountdownLabel() const { return countdownText.get(); }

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
  label->gameObject().SetActive(!text.empty());
}

void HUDManager::HideInstruction() { ShowInstruction(""); }

WISP_COMPONENT(HUDManager, Component) {
  t.Field("countdownText", &HUDManager::countdownText);
  t.Field("tapMinigame", &HUDManager::tapMinigame);
  t.Field("instructionText", &HUDManager::instructionText);
  t.Method("ShowInstruction", &HUDManager::ShowInstruction);
  t.Method("HideInstruction", &HUDManager::HideInstruction);
}

}  // namespace wisp
