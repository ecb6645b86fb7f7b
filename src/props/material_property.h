// A named float property of a renderer's material, for the modifiers that set or animate one; an
// unknown name logs one warning naming the object and the modifier.
#pragma once

#include <string>

namespace wisp {

class Component;
class ShapeRenderer;

// Null (with the warning) when the material has no such property.
float* MaterialFloat(const Component& modifier, const char* modifierType, ShapeRenderer& renderer,
                     const std::string& property);

}  // namespace wisp
