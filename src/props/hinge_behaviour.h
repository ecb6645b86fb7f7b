// A two-state mover for doors, lids and drawers: each Trigger() animates the local rotation or
// position out by `movement` (then OnHingeON) or back by -`movement` (then OnHingeOff), and flips
// `hinged`. Relative movements are offsets from where the object is when the movement starts, so
// out and back return it home; absolute ones go to `movement` and then to -`movement`. A Trigger()
// during a movement starts the next one at once, alongside it.
#pragma once

#include "platform/math/types.h"
#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"
#include "platform/tween/ease.h"

namespace wisp {

enum class MovementType { LocalRotate = 0, LocalMovement = 1 };

template <>
struct EnumNames<MovementType> {
  static constexpr const char* kTypeName = "MovementType";
  static constexpr EnumName kNames[] = {{"LocalRotate", 0}, {"LocalMovement", 1}};
};

class HingeBehaviour : public Component {
 public:
  bool hinged = false;  // out (true) or home (false)
  MovementType movementType = MovementType::LocalRotate;
  Vec3 movement{0};     // Euler degrees (LocalRotate) or local units (LocalMovement)
  float duration = 1;   // seconds per movement
  Ease firstEase = kDefaultEase;   // out
  Ease secondEase = kDefaultEase;  // back
  bool relative = true;
  EventList OnHingeON;
  EventList OnHingeOff;

  void Trigger();

 private:
  void Move(const Vec3& by, Ease ease, const EventList& done);
};

}  // namespace wisp
