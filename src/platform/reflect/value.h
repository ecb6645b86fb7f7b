// The argument of an authored call: nothing, a bool, an int, a float, a string, a 2D vector, an
// object or a component. Entry points take at most one of these.
#pragma once

#include <string>
#include <variant>

#include "platform/math/types.h"
#include "platform/scene/handle.h"

namespace wisp {

class Object;
class Component;

enum class ArgKind { None, Bool, Int, Float, String, Object, Component, Vec2 };

const char* ArgKindName(ArgKind kind);

using Value = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>, Ref<Component>, Vec2>;

template <class A>
constexpr ArgKind ArgKindOf() {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
  else if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
  else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
  else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
  else if constexpr (std::is_same_v<D, Vec2>) return ArgKind::Vec2;
  else if constexpr (std::is_same_v<D, Object*> || std::is_same_v<D, Ref<Object>>) return ArgKind::Object;
  else return ArgKind::Component;
}

}  // namespace wisp
