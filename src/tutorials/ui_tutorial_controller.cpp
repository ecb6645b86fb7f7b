/*
 * At start, sets up the entries meant for the current level whose id has no preference yet. The
 * entries share one fader and one pointer, so if two match, the later one with a target decides
 * where the hand ends up.
 */
#include "tutorials/ui_tutorial_controller.h"

#include "core/level_session.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/store/prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace wisp {

void UITutorialController::Start() {
  const int level = LevelSession::CurrentLevelIndex();
  for (const UITutorialSetup& entry : tutorialList)
    if (entry.showLevel == level && !Prefs::HasKey(entry.id))
      SetupUITutorial(entry.targetUIElement.get(), entry.offset, entry.id);
}

void UITutorialController::SetupUITutorial(RectTransform* target, Vec2 offset, const std::string& id) {
  if (Image* image = fader.get()) {
    image->gameObject().SetActive(true);
    image->SetEnabled(true);
    // A negative value means not read yet. The alpha is kept from the first setup because
    // SetAlpha(0) below overwrites it; a second setup would otherwise take 0 or a half-faded value
    // as its goal.
    if (faderAlpha_ < 0) faderAlpha_ = image->color.a;
    const float alpha = faderAlpha_;
    image->SetAlpha(0);
    // The tween outlives this call, so its functions hold a reference and test it at each use
    // instead of keeping the raw pointer.
    Ref<Image> faded(image);
    Tweens::ToFloat([faded] { return faded ? faded->color.a : 0.0f; },
                    [faded](float a) { if (Image* i = faded.get()) i->SetAlpha(a); }, alpha, kFadeTime)
        .SetTarget(faded);
  }
  RectTransform* hand = pointer.get();
  if (hand && target) {
    // As a sibling of the target with the same anchors, the hand can use the target's anchored
    // position directly: a target at (100, 40) with offset (0, -60) puts it at (100, -20).
    hand->SetParentKeepingScreenPlace(target->transform().parent());
    hand->gameObject().SetActive(true);
    hand->SetAnchors(target->anchorMin, target->anchorMax);
    hand->SetAnchoredPosition(target->anchoredPosition + offset);
  }
  Prefs::SetInt(id, 1);
}

WISP_STRUCT(UITutorialSetup) {
  t.Field("showLevel", &UITutorialSetup::showLevel);
  t.Field("targetUIElement", &UITutorialSetup::targetUIElement);
  t.Field("offset", &UITutorialSetup::offset);
  t.Field("id", &UITutorialSetup::id);
}

WISP_COMPONENT(UITutorialController, Component) {
  t.Field("fader", &UITutorialController::fader);
  t.Field("pointer", &UITutorialController::pointer);
  t.Field("tutorialList", &UITutorialController::tutorialList);
}

}  // namespace wisp
