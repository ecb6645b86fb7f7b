#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/type_registry.h"

namespace wisp {

void Image::SetFillAmount(float amount) {
  fillAmount = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f);
}

namespace {
void SetFill(Image& i, float amount) { i.SetFillAmount(amount); }
void SetSprite(Image& i, std::string name) { i.SetSprite(std::move(name)); }
}  // namespace

WISP_COMPONENT(Image, Graphic) {
  t.Field("sprite", &Image::sprite);
  t.Field("imageType", &Image::imageType);
  t.Field("fillMethod", &Image::fillMethod);
  t.Field("fillOrigin", &Image::fillOrigin);
  t.Field("fillClockwise", &Image::fillClockwise);
  t.Field("fillAmount", &Image::fillAmount);
  t.Setter("fillAmount", &SetFill);
  t.Setter("sprite", &SetSprite);
}

}  // namespace wisp
