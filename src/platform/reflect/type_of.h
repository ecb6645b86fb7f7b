// The registered type of a C++ type: filled in by its registration block, null until then (and
// for types that are never registered).
#pragma once

namespace wisp {
class TypeInfo;
template <class T>
struct TypeOf {
  static inline TypeInfo* info = nullptr;
};
}  // namespace wisp
