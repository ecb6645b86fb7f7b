/*
 * Maps sprite names to PNG files and bounds the fill amount. LocatePicture returns an empty path
 * for the plain looks, and otherwise searches the content roots in order.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/resources.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

bool Image::IsPlainLook(std::string_view name) {
  return name.empty() || name == "rounded" || name == "square" || name == "circle";
}

std::filesystem::path Image::LocatePicture(std::string_view name) {
  namespace fs = std::filesystem;
  if (IsPlainLook(name) || !Resources::IsSafeRelativePath(name)) return {};
  for (const fs::path& root : Resources::contentRoots()) {
    const fs::path folder = root / "Sprites";
    const fs::path file = folder / (std::string(name) + ".png");
    std::error_code ec;
    // Passing `ec` keeps a filesystem error from throwing; the root then counts as not having the
    // picture and the next one is tried.
    if (fs::is_regular_file(file, ec) && Resources::IsInside(file, folder)) return file;
  }
  return {};
}

void Image::SetFillAmount(float amount) {
  // std::clamp would hand NaN back unchanged, so NaN is turned into 0 first.
  fillAmount = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f);
}

WISP_COMPONENT(Image, Graphic) {
  t.Property("sprite", &Image::sprite, &Image::SetSprite);
  t.Field("imageType", &Image::imageType);
  t.Field("fillMethod", &Image::fillMethod);
  t.Field("fillOrigin", &Image::fillOrigin);
  t.Field("fillClockwise", &Image::fillClockwise);
  t.Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
  t.Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace wisp
