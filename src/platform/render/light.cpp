#include "platform/render/light.h"

#include "platform/reflect/type_registry.h"

namespace wisp {

template <>
struct EnumNames<LightType> {
  static constexpr const char* kTypeName = "LightType";
  static constexpr EnumName kNames[] = {{"Directional", 0}, {"Point", 1}};
};

WISP_COMPONENT(Light, Component) {
  t.Field("lightType", &Light::lightType);
  t.Field("color", &Light::color);
  t.Field("intensity", &Light::intensity);
  t.Field("range", &Light::range);
}

}  // namespace wisp
