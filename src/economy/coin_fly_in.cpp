#include "economy/coin_fly_in.h"

#include "platform/random/random.h"
#include "platform/reflect/instantiate.h"
#include "platform/scene/object.h"
#include "platform/tween/component_value_tween.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/rect_transform.h"

namespace wisp {

namespace {

// The anchored position that puts `rect`'s pivot on a screen pixel (for comparing elements laid
// out under different parents).
Vec2 AnchoredPositionAt(RectTransform& rect, Vec2 pixels) {
  const Vec2 kept = rect.anchoredPosition;
  rect.SetScreenPosition(pixels);
  const Vec2 at = rect.anchoredPosition;
  rect.anchoredPosition = kept;
  return at;
}

Tween MoveAnchored(RectTransform& rect, Vec2 end, float duration) {
  return TweenValue(rect, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
      .To(end, duration)
      .SetTarget(rect.gameObject());
}

void FlyToCounter(RectTransform& rect, RectTransform* counter) {
  Object& icon = rect.gameObject();
  if (counter) {
    const Vec2 target = AnchoredPositionAt(rect, counter->screenPosition());
    MoveAnchored(rect, target, Random::Range(fly_in::kFlyMin, fly_in::kFlyMax)).SetEase(Ease::InSine);
  }
  Ref<Object> spent(&icon);
  DOScale(icon.transform(), 0.0f, fly_in::kShrinkDuration).SetDelay(fly_in::kShrinkDelay).OnComplete([spent] {
    if (spent) Destroy(*spent);
  });
}

void LaunchIcon(const CoinFlyIn& show, bool varySizes) {
  Object* icon = Instantiate(*show.icon, show.layer);
  if (!icon) return;
  Transform& t = icon->transform();
  t.SetLocalRotation(Quat(1, 0, 0, 0));
  Vec3 scale = t.localScale();
  if (varySizes) scale *= Random::Range(fly_in::kScaleMin, fly_in::kScaleMax);

  RectTransform* rect = icon->GetComponent<RectTransform>();
  if (!rect) rect = &icon->AddComponent<RectTransform>();
  rect->SetScreenPosition(show.from);

  t.SetLocalScale(Vec3(0));
  DOScale(t, scale, fly_in::kPopDuration);
  DOLocalRotate(t, Vec3(0, 0, Random::Range(-fly_in::kSpinDegrees, fly_in::kSpinDegrees)), fly_in::kSpinDuration,
                RotateMode::FastBeyond360);
  const Vec2 scatter(Random::Range(-fly_in::kScatter, fly_in::kScatter),
                     Random::Range(-fly_in::kScatter, fly_in::kScatter));
  Ref<RectTransform> r(rect);
  Ref<RectTransform> counter(show.counter);
  MoveAnchored(*rect, scatter, fly_in::kScatterDuration)
      .SetRelative()
      .SetEase(Ease::OutSine)
      .OnComplete([r, counter] {
        if (r) FlyToCounter(*r, counter.get());
      });
}

}  // namespace

int PlayCoinFlyIn(const CoinFlyIn& show, int icons, bool varySizes) {
  if (!show.icon || !show.layer) return 0;
  for (int i = 0; i < icons; ++i) LaunchIcon(show, varySizes);
  return icons > 0 ? icons : 0;
}

}  // namespace wisp
