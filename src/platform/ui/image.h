// An image: a picture, a plain shape or a plain coloured rectangle, drawn whole or filled in part
// (progress bars, radial timers). `sprite` names the look: "" or "rounded" a rectangle with
// rounded corners, "square" one with square corners, "circle" a disc, and any other name the picture
// content/Sprites/<name>.png (a PNG), multiplied by `color`; a picture that cannot be had draws
// the plain rectangle, and the renderer says so once.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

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

  std::string sprite;  // see above; empty draws the rect in `color`
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;  // 0..1, Filled images only
  bool preserveAspect = false;  // a picture keeps its shape, centred in the rect

  void SetSprite(std::string name) { sprite = std::move(name); }
  // Whether a sprite name is one of the plain looks rather than a picture.
  static bool IsPlainLook(std::string_view name);
  // The file of a picture's name, in the first content root that has it under Sprites/; empty
  // when none has it or the name is no plain relative path.
  static std::filesystem::path LocatePicture(std::string_view name);
  void SetFillAmount(float amount);  // clamped to 0..1
};

}  // namespace wisp
