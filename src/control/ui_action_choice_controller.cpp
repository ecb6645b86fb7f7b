#include "control/ui_action_choice_controller.h"

#include "core/level_session.h"
#include "platform/scene/scene.h"
#include "core/hud_manager.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/transform_tweens.h"

namespace wisp {

UIActionChoiceController* UIActionChoiceController::OfHUD() {
  if (HUDManager* hud = LevelSession::Hud())
    if (auto* panel = hud->gameObject().GetComponentInChildren<UIActionChoiceController>(/*includeInactive=*/true))
        return panel;
  return SceneManager::Get().FindObjectOfType<UIActionChoiceController>(/*includeInactive=*/true);
}

void UIActionChoiceController::ShowPickingPanel(std::function<void(bool)> onPick) {
  OnPick = std::move(onPick);
  Object* panel = pickingPanel.get();
  if (!panel) return;
  closing_.Kill();
  if (shrunk_) panel->transform().SetLocalScale(openScale_);
  shrunk_ = false;
  panel->SetActive(true);
}

void UIActionChoiceController::OnOptionChoice(bool isOptionA) {
  if (OnPick) OnPick(isOptionA);
  Object* panel = pickingPanel.get();
  if (!panel) return;
  if (!shrunk_) openScale_ = panel->transform().localScale();
  shrunk_ = true;
  closing_.Kill();
  Ref<Object> closing(panel);
  closing_ = DOScale(panel->transform(), 0.0f, kCloseDuration).SetEase(Ease::InBack).OnComplete([closing] {
    if (closing) closing->SetActive(false);
  });
}

WISP_COMPONENT(UIActionChoiceController, Component) {
  t.Field("pickingPanel", &UIActionChoiceController::pickingPanel);
  t.Method("OnOptionChoice", &UIActionChoiceController::OnOptionChoice);
}

}  // namespace wisp
