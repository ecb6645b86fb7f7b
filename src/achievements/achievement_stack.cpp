/*
 * Turns an achievement index into a card on screen. ScheduleAchievementDisplay builds and fills
 * the card, then either puts it in the current panel and starts its timer or hides it in the
 * queue. When a shown card's timer runs out, the card calls CheckBackLog, which brings in the
 * oldest waiting one. LateUpdate places the cards again every frame, so the others close up after
 * a card goes and no other method has to position them.
 */
#include "achievements/achievement_stack.h"

#include "achievements/achievement_manager.h"
#include "achievements/ui_achievement.h"
#include "platform/log/log.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"

namespace wisp {

namespace {
// Cards on screen in a panel; one that goes at the end of this frame no longer counts.
int ShownIn(const RectTransform& panel) {
  int n = 0;
  for (const Transform* child : panel.transform().children())
    n += child->gameObject().activeSelf() && !child->gameObject().destroyRequested() ? 1 : 0;
  return n;
}
}  // namespace

void AchievenmentStack::Awake() {
  // A manager above this object in the hierarchy wins over the global instance.
  AM = gameObject().GetComponentInParent<AchievementManager>();
  if (!AM) AM = AchievementManager::instance();
}

RectTransform* AchievenmentStack::GetCurrentStack() const {
  const AchievementManager* store = AM.get();
  // Without a store the first panel is used. A negative location would wrap to a huge size_t and
  // fail the range test below, giving null.
  const size_t at = store ? static_cast<size_t>(store->StackLocation) : 0;
  return at < StackPanels.size() ? StackPanels[at].get() : nullptr;
}

void AchievenmentStack::ScheduleAchievementDisplay(int Index) {
  AchievementManager* store = AM.get();
  RectTransform* panel = GetCurrentStack();
  if (!store || !panel || !AchievementTemplate) return;
  if (Index < 0 || static_cast<size_t>(Index) >= store->AchievementList.size() ||
      static_cast<size_t>(Index) >= store->States.size())
    return;
  Object* made = Instantiate(*AchievementTemplate.prefab, &transform());
  UIAchievement* card = made ? made->GetComponent<UIAchievement>() : nullptr;
  if (!card) {
    Log::Error("achievement card " + AchievementTemplate.path + ": the template has no UIAchievement");
    if (made) Destroy(*made);
    return;
  }
  // Set before the timer starts, because DeathTimer reaches the queue through AS.
  card->AS = this;
  card->Set(store->AchievementList[Index], store->States[Index], /*inList=*/false);
  Log::Info("achievement card: " + card->ShownText());
  if (ShownIn(*panel) < store->NumberOnScreen) {
    made->transform().SetParent(&panel->transform(), false);
    card->StartDeathTimer();
  } else {
    // A waiting card gets no timer yet, so its display time counts from the moment CheckBackLog
    // shows it.
    made->SetActive(false);
    BackLog.push_back(card);
  }
}

// Shows one waiting card per call, after dropping leading entries whose card no longer exists. It
// does not compare with NumberOnScreen, so the caller must be giving up a place.
void AchievenmentStack::CheckBackLog() {
  while (!BackLog.empty() && !BackLog.front()) BackLog.erase(BackLog.begin());
  RectTransform* panel = GetCurrentStack();
  if (BackLog.empty() || !panel) return;
  UIAchievement* card = BackLog.front().get();
  BackLog.erase(BackLog.begin());
  card->transform().SetParent(&panel->transform(), false);
  card->gameObject().SetActive(true);
  card->StartDeathTimer();
}

void AchievenmentStack::LateUpdate() {
  for (size_t i = 0; i < StackPanels.size(); ++i)
    if (RectTransform* panel = StackPanels[i].get()) LayOut(*panel, i <= static_cast<size_t>(AchievementStackLocation::TopRight));
}

// Top panels stack their cards downwards from the top edge, bottom panels upwards.
void AchievenmentStack::LayOut(RectTransform& panel, bool fromTop) const {
  // With cards 100 high and spacing 16, the offsets are 0, 116 and 232; a top panel uses them
  // negated. Skipped children add nothing.
  float offset = 0;
  for (Transform* child : panel.transform().children()) {
    Object& card = child->gameObject();
    RectTransform* rect = card.GetComponent<RectTransform>();
    if (!rect || !card.activeSelf() || card.destroyRequested()) continue;
    const float y = fromTop ? 1.0f : 0.0f;
    rect->SetAnchors({0.5f, y}, {0.5f, y});
    rect->pivot = {0.5f, y};
    rect->SetAnchoredPosition({0, fromTop ? -offset : offset});
    offset += rect->rectSize().y + spacing;
  }
}

WISP_COMPONENT(AchievenmentStack, Component) {
  t.Field("StackPanels", &AchievenmentStack::StackPanels);
  t.Field("AchievementTemplate", &AchievenmentStack::AchievementTemplate);
  t.Field("spacing", &AchievenmentStack::spacing);
  t.Method("CheckBackLog", &AchievenmentStack::CheckBackLog);
}

}  // namespace wisp
