/*
 * Runs each icon through a chain of tweens: pop, spin and scatter start together, and the end of
 * the scatter starts the flight and the shrinking. The callbacks outlive the caller's CoinFlyIn,
 * so they hold copies of it and weak checks on scene objects that may vanish midway.
 */
#include "economy/coin_fly_in.h"

#include <memory>

#include "platform/random/random.h"
#include "platform/reflect/instantiate.h"
#include "platform/scene/object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/rect_transform.h"

namespace wisp {

namespace {

// The anchored position that puts `rect`'s pivot on a screen pixel (for comparing elements laid
// out under different parents).
Vec2 AnchoredPositionAt(RectTransform& rect, Vec2 pixels) {
  // SetScreenPosition does the conversion, so the rect is moved, read and put back before anything
  // else uses it.
  const Vec2 kept = rect.anchoredPosition;
  rect.SetScreenPosition(pixels);
  const Vec2 at = rect.anchoredPosition;
  rect.anchoredPosition = kept;
  return at;
}

Tween MoveAnchored(RectTransform& rect, Vec2 end, float duration) {
  Ref<RectTransform> r(&rect);
  return Tweens::To(
             [r] { return r ? r->anchoredPosition : Vec2(0); },
             [r](Vec2 v) {
               if (r) r->SetAnchoredPosition(v);
             },
             end, duration)
      .SetTarget(rect.gameObject());
}

// The icon goes once it has both shrunk and arrived, so the arrival never waits on a removed icon.
void FlyToCounter(RectTransform& rect, const CoinFlyIn& show) {
  Object& icon = rect.gameObject();
  Ref<Object> spent(&icon);
  // Shared by both tweens, as either may end last: by default shrinking ends at 0.55 s and the
  // flight between 0.45 and 0.6 s. Without a counter only the shrinking counts.
  auto steps = std::make_shared<int>(show.counter ? 2 : 1);
  auto done = [spent, steps] {
    if (--*steps == 0 && spent) Destroy(*spent);
  };
  const FlyInTiming& t = show.timing;
  if (show.counter) {
    const Vec2 target = AnchoredPositionAt(rect, show.counter->screenPosition());
    std::function<void()> arrive = show.onArrive;
    MoveAnchored(rect, target, Random::Range(t.flyMin, t.flyMax)).SetEase(Ease::InSine).OnComplete([arrive, done] {
      // Runs before done(), so the icon has not yet been removed by this show.
      if (arrive) arrive();
      done();
    });
  }
  DOScale(icon.transform(), 0.0f, t.shrink).SetDelay(t.shrinkDelay).OnComplete(done);
}

void LaunchIcon(const CoinFlyIn& show, bool varySizes) {
  Object* icon = Instantiate(*show.icon, show.layer);
  if (!icon) return;
  const FlyInTiming& timing = show.timing;
  Transform& t = icon->transform();
  t.SetLocalRotation(Quat(1, 0, 0, 0));
  // Read before the scale is set to zero below, as it is the size the pop grows back to.
  Vec3 scale = t.localScale();
  if (varySizes) scale *= Random::Range(timing.scaleMin, timing.scaleMax);

  RectTransform* rect = icon->GetComponent<RectTransform>();
  if (!rect) rect = &icon->AddComponent<RectTransform>();
  rect->SetScreenPosition(show.from);

  t.SetLocalScale(Vec3(0));
  DOScale(t, scale, timing.pop);
  DOLocalRotate(t, Vec3(0, 0, Random::Range(-timing.spinDegrees, timing.spinDegrees)), timing.spin,
                RotateMode::FastBeyond360);
  const Vec2 scatter(Random::Range(-timing.scatter, timing.scatter), Random::Range(-timing.scatter, timing.scatter));
  Ref<RectTransform> r(rect);
  Ref<RectTransform> counter(show.counter);
  // A copy, because `show` belongs to the caller and may be gone when the scatter ends.
  CoinFlyIn rest = show;
  MoveAnchored(*rect, scatter, timing.scatterDuration)
      .SetRelative()
      .SetEase(Ease::OutSine)
      .OnComplete([r, counter, rest]() mutable {
        // Replaces the copied raw pointer, which could dangle by now; if the counter has gone, the
        // icon shrinks where it is.
        rest.counter = counter.get();
        if (r) FlyToCounter(*r, rest);
      });
}

}  // namespace

int PlayCoinFlyIn(const CoinFlyIn& show, int icons, bool varySizes) {
  // Both are dereferenced or used for every icon, so nothing is launched without them.
  if (!show.icon || !show.layer) return 0;
  for (int i = 0; i < icons; ++i) LaunchIcon(show, varySizes);
  return icons > 0 ? icons : 0;
}

}  // namespace wisp
