#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/type_registry.h"

namespace wisp {

void Image::SetFillAmount(float amount) {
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
