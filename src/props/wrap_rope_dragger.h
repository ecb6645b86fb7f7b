// The plug of a rope that the player drags across a board: a tap on the plug picks it up, the
// finger drags it over the board's surface (the body follows with kinematic moves each physics
// step), lifting the finger drops it. PlugRope seats it in a socket for good.
#pragma once

#include "platform/math/types.h"
#include "platform/scene/component.h"

namespace wisp {

class Rigidbody;

class WrapRopeDragger : public Component {
 public:
  static constexpr float kReach = 25;  // world units a pointer ray reaches

  bool isBeingDragged = false;
  Ref<Rigidbody> rBody;           // the dragged body
  int draggingObjectMask = -1;    // layers on which the plug itself is picked
  int boardMask = -1;             // layers of the surface it is dragged over
  bool isEnabled = true;
  Vec3 desiredPosition{0};

  void Update() override;
  void FixedUpdate() override;
  // Ends dragging for good and seats the plug at the socket's placement.
  void PlugRope(Object* socket);

 private:
  bool PointerRay(Vec3& origin, Vec3& direction) const;
};

}  // namespace wisp
