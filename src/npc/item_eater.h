// A creature that eats an item: the item goes into its mouth and shrinks away.
#pragma once

#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"

namespace wisp {

class ItemEater : public Component {
 public:
  static constexpr float kShrinkTime = 0.25f;  // seconds
  static constexpr float kSwallowTime = 0.3f;

  Ref<Object> attachTo;    // the mouth
  Ref<Object> eatingItem;
  EventList OnItemStartEating;
  EventList OnItemEaten;

  void EatItem();
};

}  // namespace wisp
