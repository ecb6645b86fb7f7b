// An image: a sprite (by name; the renderer finds it) or a plain coloured rectangle, drawn whole
// or filled in part (progress bars, radial timers).
#pragma once

#include <string>

#include "platform/reflect/codec.h"
#include "platform/ui/graphic.h"

namespace wisp {

enum class ImageType { Simple, Filled };
// Filled images: Horizontal fills from the left (fillOrigin 0) or the right (1); Vertical from
// the bottom (0) or the top (1); Radial360 sweeps from the bottom (0), right (1), top (2) or
// left (3), clockwise unless fillClockwise is off.
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<ImageType> {
  static constexpr const char* kTypeName = "ImageType";
  static constexpr EnumName kNames[] = {{"Simple", 0}, {"Filled", 1}};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr const char* kTypeName = "FillMethod";
  static constexpr EnumName kNames[] = {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}};
};

class Image : public Graphic {
 public:
  UiDrawKind drawKind() const override { return UiDrawKind::Image; }

  std::string sprite;  // sprite name; empty draws the rect in `color`
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;  // 0..1, Filled images only

  void SetSprite(std::string name) { sprite = std::move(name); }
  void SetFillAmount(float amount);  // clamped to 0..1
};

}  // namespace wisp
