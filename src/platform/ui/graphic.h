// The base of everything the UI draws (images and text labels): a colour and whether pointers
// hit it. A graphic is drawn when it is under an enabled canvas, active and enabled; its colour is
// multiplied by the tint of the control that targets it and by the alpha of its canvas groups.
#pragma once

#include "platform/math/types.h"
#include "platform/scene/component.h"

namespace wisp {

enum class UiDrawKind { Image, Text };

class Graphic : public Component {
 public:
  virtual UiDrawKind drawKind() const = 0;

  Color color;                // RGBA 0..1, white by default
  bool raycastTarget = true;  // pointers hit it (and stop there)

  // Plain setters for tweens and code.
  void SetColor(Color c) { color = c; }
  void SetAlpha(float a) { color.a = a; }
  void SetRaycastTarget(bool on) { raycastTarget = on; }

  // The tint the control that targets this graphic currently applies (white when none).
  Color tint() const { return tint_; }

 private:
  friend class Selectable;
  Color tint_;
};

// Component-wise product of two colours.
inline Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace wisp
