/*
 * Asks the player a two-way question and passes on one answer per showing. ShowPickingPanel arms
 * the panel and OnOptionChoice answers it; they share answered_, which drops repeat presses, and
 * shrunk_, which says that openScale_ holds a size to restore. Both return early without a panel,
 * though the callback is stored or called before that test.
 */
#include "control/ui_action_choice_controller.h"

#include "core/hud_manager.h"
#include "core/level_session.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/text.h"

namespace wisp {

namespace {
void Rename(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.get(); t && !text.empty()) t->SetText(text);
}
}  // namespace

UIActionChoiceController* UIActionChoiceController::OfHUD() {
  HUDManager* hud = LevelSession::Hud();
  Object* panel = hud ? hud->uIActionChoiceController.get() : nullptr;
  return panel ? panel->GetComponent<UIActionChoiceController>() : nullptr;
}

void UIActionChoiceController::ShowPickingPanel(std::function<void(bool)> onPick, const std::string& optionAText,
                                                const std::string& optionBText) {
  OnPick = std::move(onPick);
  Rename(optionALabel, optionAText);
  Rename(optionBLabel, optionBText);
  Object* panel = pickingPanel.get();
  if (!panel) return;
  closing_.Kill();
  // Before the first answer openScale_ still has its default of 1, so the authored scale is left
  // alone.
  if (shrunk_) panel->transform().SetLocalScale(openScale_);
  shrunk_ = false;
  answered_ = false;
  panel->SetActive(true);
}

void UIActionChoiceController::OnOptionChoice(bool isOptionA) {
  if (answered_) return;
  answered_ = true;
  // answered_ is already set here, so a press arriving from inside the callback is dropped.
  if (OnPick) OnPick(isOptionA);
  Object* panel = pickingPanel.get();
  if (!panel) return;
  if (!shrunk_) openScale_ = panel->transform().localScale();
  shrunk_ = true;
  closing_.Kill();
  // The tween outlives this call, so it holds a Ref and tests it in case the panel is gone by
  // then.
  Ref<Object> closing(panel);
  closing_ = DOScale(panel->transform(), 0.0f, kCloseDuration).SetEase(Ease::InBack).OnComplete([closing] {
    if (closing) closing->SetActive(false);
  });
}

WISP_COMPONENT(UIActionChoiceController, Component) {
  t.Field("pickingPanel", &UIActionChoiceController::pickingPanel);
  t.Field("optionALabel", &UIActionChoiceController::optionALabel);
  t.Field("optionBLabel", &UIActionChoiceController::optionBLabel);
  t.Method("OnOptionChoice", &UIActionChoiceController::OnOptionChoice);
}

}  // namespace wisp
