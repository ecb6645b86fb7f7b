/*
 * Drives the on-screen sticks from one pass per frame over the pointers. Joysticks join a shared
 * list when enabled and leave it when disabled; UpdateAll first moves or releases the held ones,
 * then offers newly begun touches to the free ones. Grab saves where base and knob rest, Follow
 * turns the finger's position into a knob position and an amount, and Release puts both back.
 */
#include "platform/input/joystick.h"

#include <algorithm>
#include <vector>

#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui.h"

namespace wisp {

namespace {
std::vector<Ref<Joystick>>& Enabled() {
  static std::vector<Ref<Joystick>> joysticks;
  return joysticks;
}

// The result points into the given vector, so it is good only while that vector lives unchanged.
const Touch* FindPointer(const std::vector<Touch>& pointers, int fingerId) {
  for (const Touch& t : pointers)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}
}  // namespace

// Converts canvas units to pixels: a radius of 100 under a scale factor of 1.5 gives 150. Without
// a canvas one unit counts as one pixel.
float Joystick::radiusPixels() const {
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  return radius * (canvas ? canvas->rootCanvas().scaleFactor() : 1.0f);
}

Vec2 Joystick::RestCenter() const {
  if (const RectTransform* b = base.get()) return b->screenPosition();
  if (const RectTransform* own = GetComponent<RectTransform>()) return own->screenPosition();
  return Vec2(Screen::width(), Screen::height()) * 0.5f;
}

Vec2 Joystick::basePosition() const { return held_ ? center_ : RestCenter(); }
Vec2 Joystick::knobPosition() const { return held_ ? knobAt_ : RestCenter(); }

bool Joystick::Accepts(Vec2 pixels, int fingerId) const {
  if (!wholeScreen) {
    const RectTransform* own = GetComponent<RectTransform>();
    if (!own || !own->ContainsScreenPoint(pixels)) return false;
  }
  // A touch that came down on another part of the UI belongs to it.
  const Graphic* hit = UI::PressedGraphic(fingerId);
  // With no pressed graphic the touch is free to take; a graphic in the joystick's own hierarchy,
  // such as its knob, does not block it.
  return !hit || hit->transform().IsChildOf(transform());
}

void Joystick::Grab(int fingerId, Vec2 pixels) {
  // The rest positions must be read before SetScreenPosition moves anything, since Release
  // restores exactly these.
  if (const RectTransform* b = base.get()) baseRest_ = b->anchoredPosition;
  if (const RectTransform* k = knob.get()) knobRest_ = k->anchoredPosition;
  held_ = true;
  finger_ = fingerId;
  // A dynamic stick starts at amount zero because the centre is the touch itself; a fixed one can
  // report a non-zero amount from the very first Follow.
  center_ = dynamic ? pixels : RestCenter();
  if (RectTransform* b = base.get(); b && dynamic) b->SetScreenPosition(center_);
  ShowLook();
  Follow(pixels);
}

void Joystick::Follow(Vec2 pixels) {
  const float r = radiusPixels();
  Vec2 offset = pixels - center_;
  const float length = glm::length(offset);
  // With r = 100 and an offset of (300, 400), the length is 500, so the offset shrinks to (60, 80)
  // and the amount becomes (0.6, 0.8).
  if (r > 0 && length > r) offset *= r / length;
  knobAt_ = center_ + offset;
  amount_ = r > 0 ? offset / r : Vec2(0);
  // Rounding in the scaling above can leave the length a hair over 1.
  if (glm::length(amount_) > 1) amount_ = glm::normalize(amount_);
  // Only the amount is zeroed; the knob still follows the thumb. Longer amounts are not rescaled:
  // with a dead zone of 0.2, a length of 0.25 stays 0.25.
  if (glm::length(amount_) < deadZone) amount_ = Vec2(0);
  if (RectTransform* k = knob.get()) k->SetScreenPosition(knobAt_);
  onMove.Invoke(amount_);
}

void Joystick::Release(bool report) {
  if (!held_) return;
  // Cleared before ShowLook, which picks its alpha from held_, and before onMove, so a handler
  // already sees the stick as let go.
  held_ = false;
  amount_ = Vec2(0);
  if (RectTransform* b = base.get()) b->anchoredPosition = baseRest_;
  if (RectTransform* k = knob.get()) k->anchoredPosition = knobRest_;
  ShowLook();
  if (report) onMove.Invoke(Vec2(0));
}

void Joystick::ShowLook() {
  if (CanvasGroup* group = GetComponent<CanvasGroup>()) group->SetAlpha(visualAlpha());
}

void Joystick::SetIdle() { Release(false); }

void Joystick::OnEnable() {
  Enabled().push_back(Ref<Joystick>(this));
  ShowLook();
}

void Joystick::OnDisable() {
  Release(false);
  // Also sweeps out references whose joystick no longer exists.
  std::erase_if(Enabled(), [this](const Ref<Joystick>& j) { return !j || j.get() == this; });
}

void Joystick::IdleAll() {
  for (const Ref<Joystick>& j : std::vector<Ref<Joystick>>(Enabled()))
    if (Joystick* joystick = j.get()) joystick->SetIdle();
}

void Joystick::UpdateAll() {
  // Copies: onMove runs game code, which may show or hide joysticks.
  const std::vector<Touch> pointers = Input::pointers();
  const std::vector<Ref<Joystick>> joysticks = Enabled();
  std::vector<int> taken;
  for (const Ref<Joystick>& j : joysticks) {
    Joystick* joystick = j.get();
    // Checked anew for each entry, because an onMove handler earlier in this loop may have
    // destroyed or idled this joystick.
    if (!joystick || !joystick->held_) continue;
    const Touch* t = FindPointer(pointers, joystick->finger_);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
      joystick->Release(true);
    } else {
      // A finger that still drives one stick is kept from grabbing another below.
      taken.push_back(t->fingerId);
      joystick->Follow(t->position);
    }
  }
  for (const Touch& t : pointers) {
    if (t.phase != TouchPhase::Began || std::find(taken.begin(), taken.end(), t.fingerId) != taken.end())
      continue;
    for (const Ref<Joystick>& j : joysticks) {
      Joystick* joystick = j.get();
      // The list was copied before the handlers ran, so a joystick in it may have been disabled
      // since.
      if (joystick && joystick->isActiveAndEnabled() && !joystick->held_ &&
          joystick->Accepts(t.position, t.fingerId)) {
        joystick->Grab(t.fingerId, t.position);
        // One touch grabs at most one joystick: the first in enabling order that accepts it.
        break;
      }
    }
  }
}

WISP_COMPONENT(Joystick, Component) {
  t.Field("radius", &Joystick::radius);
  t.Field("dynamic", &Joystick::dynamic);
  t.Field("wholeScreen", &Joystick::wholeScreen);
  t.Field("deadZone", &Joystick::deadZone);
  t.Field("idleAlpha", &Joystick::idleAlpha);
  t.Field("base", &Joystick::base);
  t.Field("knob", &Joystick::knob);
  t.Field("onMove", &Joystick::onMove);
  t.Method("SetIdle", &Joystick::SetIdle);
}

}  // namespace wisp
