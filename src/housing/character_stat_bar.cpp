/*
 * Keeps a need value that decays with real time between visits and rises by single points during
 * one. Sending a point raises tempValue at once, its arrival raises currentValue and redraws the
 * bar, and the point that fills the bar pays out coins. Saving writes the value with the current
 * time, so the next load can subtract the minutes passed. The type must be set before Start,
 * because both preference keys are built from it.
 */
#include "housing/character_stat_bar.h"

#include <algorithm>

#include "economy/coin_fly_in.h"
#include "economy/currency_manager.h"
#include "platform/camera/camera.h"
#include "platform/device/application.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/store/prefs.h"
#include "platform/time/utc_clock.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace wisp {

namespace {

// The show of one point flying into the bar.
FlyInTiming PointTiming() {
  FlyInTiming t;
  t.pop = 0.15f;
  t.spin = 0.9f;
  t.spinDegrees = 20;
  t.scatter = 150;
  t.scatterDuration = 0.3f;
  t.flyMin = t.flyMax = 0.6f;
  t.shrinkDelay = 0.5f;
  t.shrink = 0.1f;
  t.scaleMin = 0.9f;
  t.scaleMax = 1.1f;
  return t;
}

}  // namespace

std::string CharacterStatBar::TimeKey() const { return std::string(kTimePrefix) + StateName(type); }
std::string CharacterStatBar::ValueKey() const { return std::string(kValuePrefix) + StateName(type); }

void CharacterStatBar::Start() {
  LoadBarStat();
  loaded_ = true;
}

void CharacterStatBar::LoadBarStat() {
  const int stored = Prefs::GetInt(ValueKey(), 0);
  if (Prefs::HasKey(TimeKey())) {
    const std::string text = Prefs::GetString(TimeKey(), "");
    if (std::optional<UtcTime> saved = UtcClock::Parse(text)) {
      const long long minutes = (UtcClock::Now() - *saved).count() / 60;  // whole minutes, truncated
      // For example, 3 points saved 130 seconds ago lose 2 and load as 1. With maxValue 4 the
      // result stays within 0 to 3, so a bar saved full can be filled again. The inner max keeps
      // the upper bound from dropping below 0, since std::clamp needs ordered bounds.
      currentValue = static_cast<int>(std::clamp<long long>(stored - minutes, 0, std::max(maxValue - 1, 0)));
    } else {
      Log::Warning("prefs: " + TimeKey() + " holds \"" + text +
                   "\", not a time of the form 12/25/2026 14:05:09; the " + StateName(type) +
                   " bar starts as if nothing were stored");
    }
  }
  // No icon is in flight at load, so both counts start equal; without a usable stored time they
  // take the authored currentValue.
  tempValue = currentValue;
  RefreshDisplay();
}

void CharacterStatBar::SaveBarStat() {
  Prefs::SetString(TimeKey(), UtcClock::Format(UtcClock::Now()));
  Prefs::SetInt(ValueKey(), currentValue);
}

void CharacterStatBar::OnDestroy() {
  // A bar destroyed before Start has loaded nothing, and saving it would overwrite the stored
  // value with the authored one.
  if (loaded_) SaveBarStat();
}

void CharacterStatBar::Update() {
  if (Application::isEditor() && Input::GetKeyDown(KeyCode::P)) IncreaseValue();
}

bool CharacterStatBar::SpawnIncreasingFeedback(const Prefab* iconPrefab, Vec3 position, bool isScreenPosition) {
  // Tests the pending value, not the shown one: with maxValue 4, currentValue 2 and two icons in
  // flight, another point is refused, and the call still returns true.
  if (IsPendingFull()) return true;
  ++tempValue;
  Vec2 screen(position);
  if (!isScreenPosition)
    if (Camera* cam = Camera::main()) screen = Vec2(cam->WorldToScreenPoint(position));
  CoinFlyIn show;
  show.icon = iconPrefab;
  show.layer = transform().parent() ? transform().parent() : &transform();
  show.counter = selfRect.get();
  show.from = screen;
  show.timing = PointTiming();
  // The icon may land after the bar is destroyed, so the callback holds a Ref and tests it instead
  // of capturing this.
  Ref<CharacterStatBar> self(this);
  show.onArrive = [self] {
    if (self) self->OnPointArrived();
  };
  if (PlayCoinFlyIn(show, 1, /*varySizes=*/true) == 0) OnPointArrived();  // no icon: the point arrives at once
  return tempValue == maxValue;
}

void CharacterStatBar::OnPointArrived() {
  // IncreaseValue may have filled the bar while this icon was flying. The late point is then
  // dropped, which also prevents a second payout.
  if (IsAtMax()) return;
  ++currentValue;
  RefreshDisplay();
  if (IsAtMax()) ConvertToCoins();
}

bool CharacterStatBar::IncreaseValue() {
  if (IsAtMax()) return false;
  ++currentValue;
  // Rises with currentValue but is capped: with 3 of 4 points filled and one icon in flight, it
  // stays at 4.
  tempValue = std::min(tempValue + 1, maxValue);
  RefreshDisplay();
  if (!IsAtMax()) return false;
  ConvertToCoins();
  return true;
}

void CharacterStatBar::ConvertToCoins() {
  Vec3 from(0);
  if (RectTransform* rect = selfRect.get()) from = Vec3(rect->screenPosition(), 0);
  // By the time a bar fills, tempValue has reached maxValue too, so a bar of 4 pays 4 × 3 = 12
  // coins.
  CurrencyManager::get()->SpawnCoins(tempValue * kCoinsPerPoint, from, true);
}

void CharacterStatBar::RefreshDisplay() {
  if (Slider* slider = selfSlider.get()) {
    slider->SetMaxValue(static_cast<float>(maxValue));
    const float target = static_cast<float>(currentValue);
    // A rise still running would go on writing towards its older target, so it is stopped before
    // the new value is applied.
    Tweens::Kill(slider->gameObject());
    if (slider->value() < target) {
      Ref<Slider> s(slider);
      Tweens::To([s] { return s ? s->value() : 0.0f; }, [s](float v) {
        if (s) s->SetValue(v);
      }, target, kRiseDuration).SetTarget(slider->gameObject());
    } else {
      slider->SetValue(target);
    }
  }
  // The index is held inside the list: a negative value takes the first color and one past the end
  // takes the last.
  if (Image* fill = fillImage.get(); fill && !progressColors.empty())
    fill->color = progressColors[std::min(static_cast<size_t>(std::max(currentValue, 0)), progressColors.size() - 1)];
}

WISP_COMPONENT(CharacterStatBar, Component) {
  t.Field("selfSlider", &CharacterStatBar::selfSlider);
  t.Field("fillImage", &CharacterStatBar::fillImage);
  t.Field("maxValue", &CharacterStatBar::maxValue);
  t.Field("progressColors", &CharacterStatBar::progressColors);
  t.Field("currentValue", &CharacterStatBar::currentValue);
  t.Field("selfRect", &CharacterStatBar::selfRect);
  t.Method("IncreaseValue", &CharacterStatBar::IncreaseValue);
}

}  // namespace wisp
