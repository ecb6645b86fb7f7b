/*
 * Changes a light's intensity at once or through the tween in `fade_`, and registers the
 * component's members for reflection. Both setters kill the running tween before they go on, so an
 * old fade can't write over the newer value.
 */
#include "platform/render/light.h"

#include "platform/reflect/type_registry.h"
#include "platform/tween/component_value_tween.h"

namespace wisp {

void Light::SetIntensity(float value) {
  fade_.Kill();
  intensity = value;
}

void Light::FadeIntensity(float value) {
  if (fadeTime <= 0) return SetIntensity(value);
  fade_.Kill();
  fade_ = TweenValue(*this, &Light::intensity).To(value, fadeTime).SetEase(fadeEase).SetTarget(*this);
}

template <>
struct EnumNames<LightType> {
  static constexpr const char* kTypeName = "LightType";
  static constexpr EnumName kNames[] = {{"Directional", 0}, {"Point", 1}};
};

WISP_COMPONENT(Light, Component) {
  t.Field("lightType", &Light::lightType);
  t.Field("color", &Light::color);
  // Paired with the setter, so a write through this property also ends a running fade.
  t.Property("intensity", &Light::intensity, &Light::SetIntensity);
  t.Field("range", &Light::range);
  t.Field("fadeTime", &Light::fadeTime);
  t.Field("fadeEase", &Light::fadeEase);
  t.Method("FadeIntensity", &Light::FadeIntensity);
}

}  // namespace wisp
