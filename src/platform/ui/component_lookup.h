// Finding the UI's components on an object cheaply (internal to platform/ui). Registered
// components carry their type, so most "is this a T?" questions are answered by the type
// registry; the language's checked cast runs only for the components that are one.
#pragma once

#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp::ui_lookup {

template <class T>
T* As(Component& c) {
  // Looked up once, when the game runs (every type is registered by then).
  static const TypeInfo* const want = TypeInfoOf<T>();
  const TypeInfo* have = c.type();
  if (want && have) {
    if (have == want) return static_cast<T*>(&c);
    if (!have->IsA(*want)) return nullptr;
  }
  return dynamic_cast<T*>(&c);
}

// Calls `f(T&)` for each component of `object` that is a T, in order.
template <class T, class F>
void ForEach(const Object& object, F&& f) {
  for (const auto& c : object.components())
    if (T* t = As<T>(*c)) f(*t);
}

template <class T>
T* Find(const Object& object) {
  for (const auto& c : object.components())
    if (T* t = As<T>(*c)) return t;
  return nullptr;
}

}  // namespace wisp::ui_lookup
