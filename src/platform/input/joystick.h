// The on-screen joystick: a control on a UI object. A touch (or the left mouse button) that comes
// down inside its activation area, and not on another part of the UI, grabs it; while held, the
// knob follows the thumb up to `radius` from the base and the stick's amount (length at most 1,
// x right, y up) goes to onMove every frame; when that touch ends, onMove gets zero once. Idle
// (SetIdle, Gestures::ResetAll, or the object hidden): it lets go of its touch without reporting,
// the knob sits at the centre and it takes its idle look. It grabs only touches that come down
// while it is shown and enabled, so a finger already down never takes it over.
//
// Each frame runs after the UI's pointer pass, before any Update.
#pragma once

#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"

namespace wisp {

class Joystick : public Component {
 public:
  float radius = 100;       // canvas units: how far the knob travels from the base's centre
  bool dynamic = true;      // the base jumps to where the thumb comes down (else it stays put)
  bool wholeScreen = true;  // a touch anywhere grabs it (else only inside its own rect)
  float deadZone = 0;       // 0..1: shorter amounts report zero
  float idleAlpha = 0.5f;   // the alpha of a CanvasGroup on its object while idle (0 hides it)
  Ref<RectTransform> base;  // moved to the thumb when dynamic, back to its place when idle
  Ref<RectTransform> knob;  // follows the thumb, back to its place when idle
  EventListOf<Vec2> onMove;

  Vec2 amount() const { return amount_; }
  bool isExecuting() const { return held_; }
  int fingerId() const { return finger_; }
  Vec2 basePosition() const;  // pixels: where the amount is measured from
  Vec2 knobPosition() const;  // pixels
  float visualAlpha() const { return held_ ? 1.0f : idleAlpha; }
  float radiusPixels() const;

  void SetIdle();

  void OnEnable() override;
  void OnDisable() override;

  // Every enabled joystick lets go without reporting (the gesture reset).
  static void IdleAll();
  // The per-frame step of every joystick (the Joystick phase, after the UI's pass has decided
  // which touches are the UI's).
  static void UpdateAll();

 private:
  Vec2 RestCenter() const;
  bool Accepts(Vec2 pixels, int fingerId) const;
  void Grab(int fingerId, Vec2 pixels);
  void Follow(Vec2 pixels);
  void Release(bool report);
  void ShowLook();

  bool held_ = false;
  int finger_ = 0;
  Vec2 center_{0};
  Vec2 knobAt_{0};
  Vec2 amount_{0};
  Vec2 baseRest_{0};  // anchored positions to return to, taken when a touch grabs it
  Vec2 knobRest_{0};
};

}  // namespace wisp
