/*
 * Parents the item to the mouth, then shrinks it and moves it to the mouth's origin at the same
 * time, with an event at each end.
 */
#include "npc/item_eater.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/tween/transform_tweens.h"

namespace wisp {

void ItemEater::EatItem() {
  // Fires even when the item or the mouth is missing; OnItemEaten then doesn't.
  OnItemStartEating.Invoke();
  Object* item = eatingItem.get();
  Object* mouth = attachTo.get();
  if (!item || !mouth) return;
  item->transform().SetParent(&mouth->transform(), true);
  Ref<ItemEater> self = this;
  // The shrink ends at 0.25 s and reports the item eaten, 0.05 s before the move ends.
  DOScale(item->transform(), Vec3(0), kShrinkTime).OnComplete([self] {
    if (ItemEater* eater = self.get()) eater->OnItemEaten.Invoke();
  });
  DOLocalMove(item->transform(), Vec3(0), kSwallowTime);
}

WISP_COMPONENT(ItemEater, Component) {
  t.Field("attachTo", &ItemEater::attachTo);
  t.Field("eatingItem", &ItemEater::eatingItem);
  t.Field("OnItemStartEating", &ItemEater::OnItemStartEating);
  t.Field("OnItemEaten", &ItemEater::OnItemEaten);
  t.Method("EatItem", &ItemEater::EatItem);
}

}  // namespace wisp
