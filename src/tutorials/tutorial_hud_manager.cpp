/*
 * Shows and hides hint objects already placed in the scene by switching them active. The component
 * registers itself as the tutorial hook in Awake, and current() finds it through that hook until
 * OnDestroy removes it. Text hints share the flag isDisplayingTuto, which DisplayTutorial sets and
 * the hide methods for text clear; the joystick and rotating hints bypass it and can appear beside
 * a text.
 */
#include "tutorials/tutorial_hud_manager.h"

#include "core/subsystem_hook.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"

namespace wisp {

namespace {
// An unassigned reference is skipped, so a HUD can do without one of its hint objects.
void SetShown(const Ref<Object>& o, bool shown) {
  if (Object* object = o.get()) object->SetActive(shown);
}
}  // namespace

TutorialHUDManager* TutorialHUDManager::current() {
  // The hook hands out the TutorialHooks interface. The cast gives null both when nothing is
  // registered and when the registered object is of another class.
  return dynamic_cast<TutorialHUDManager*>(SubsystemHook<TutorialHooks>::Get());
}

void TutorialHUDManager::Awake() { SubsystemHook<TutorialHooks>::Register(this); }
void TutorialHUDManager::OnDestroy() { SubsystemHook<TutorialHooks>::Unregister(this); }

void TutorialHUDManager::DisplayTutorial(TutorialType type, const std::string& text) {
  if (isDisplayingTuto) return;
  isDisplayingTuto = true;
  Text* label = (type == TutorialType::UpperScreen ? upperScreenLabel : tutorialText).get();
  if (!label) return;
  label->SetText(text);
  label->gameObject().SetActive(true);
  // Remembered so that HideLastTutorial can hide the right label without being told which of the
  // two places was used.
  lastTutorial = &label->gameObject();
  Log::Info("tutorial: " + text);
}

void TutorialHUDManager::DisplayText(const std::string& text, bool upper) {
  DisplayTutorial(upper ? TutorialType::UpperScreen : TutorialType::Standar, text);
}

void TutorialHUDManager::HideText() {
  if (Text* label = tutorialText.get()) label->gameObject().SetActive(false);
  isDisplayingTuto = false;
}

void TutorialHUDManager::HideLastTutorial() {
  SetShown(lastTutorial, false);
  isDisplayingTuto = false;
}

void TutorialHUDManager::ShowRotatinTuto() {
  SetShown(rotatingTuto, true);
  StartSequence(HideRotatingAfter(kRotatingHintTime));
}

// The reference is resolved again after the wait; no raw pointer is kept across it.
Sequence TutorialHUDManager::HideRotatingAfter(float seconds) {
  co_await Wait(seconds);
  SetShown(rotatingTuto, false);
}

void TutorialHUDManager::ShowJoystickTutorial() { SetShown(joystickTutorial, true); }
void TutorialHUDManager::HideJoystickTutorial() { SetShown(joystickTutorial, false); }

WISP_COMPONENT(TutorialHUDManager, Component) {
  t.Field("tutorialText", &TutorialHUDManager::tutorialText);
  t.Field("upperScreenLabel", &TutorialHUDManager::upperScreenLabel);
  t.Field("joystickTutorial", &TutorialHUDManager::joystickTutorial);
  t.Field("rotatingTuto", &TutorialHUDManager::rotatingTuto);
  t.Method("HideText", &TutorialHUDManager::HideText);
  t.Method("HideLastTutorial", &TutorialHUDManager::HideLastTutorial);
  t.Method("ShowRotatinTuto", &TutorialHUDManager::ShowRotatinTuto);
  t.Method("ShowJoystickTutorial", &TutorialHUDManager::ShowJoystickTutorial);
  t.Method("HideJoystickTutorial", &TutorialHUDManager::HideJoystickTutorial);
}

}  // namespace wisp
