// Small motions of level objects:
//   LookAt    turns an object to watch a target, each Euler angle smoothed the short way round
//             every physics step while active (about the vertical axis only with ignoreTargetY)
//   SinMover  sways along world x: start + amplitude × sin(game time × frequency)
#pragma once

#include "platform/math/types.h"
#include "platform/scene/component.h"

namespace wisp {

class LookAt : public Component {
 public:
  Ref<Object> affectedTransform;  // the object that turns (its own when empty)
  Ref<Object> targetToLookAt;
  float smoothTime = 0.05f;       // seconds
  bool isActive = false;
  bool activateAtStart = false;
  bool ignoreTargetY = false;
  Vec3 currentVel{0};             // degrees per second per axis, kept between steps

  void DOLookAt();
  void StopLookAt();

  void Start() override;
  void FixedUpdate() override;
};

class SinMover : public Component {
 public:
  float amplitude = 1;     // world units
  float frequency = 1;     // radians per second
  Vec3 startPosition{0};   // recorded when it starts

  void Start() override;
  void Update() override;
};

}  // namespace wisp
