// Cache hints for the physics layer's passes over thousands of records, whose components and
// transforms lie all over the heap: each pass asks for the memory of the records a few places
// ahead of the one it works on. Hints only: a stale or wrong address costs nothing but the hint.
// Internal to platform/physics.
#pragma once

#include <cstddef>

#include "platform/scene/transform.h"

namespace wisp::physics_detail {

inline void PrefetchBytes(const void* p, size_t bytes) {
  const char* at = static_cast<const char*>(p);
  for (size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(at + offset);
  __builtin_prefetch(at + bytes - 1);
}

// A transform, and its object's own fields (the layer) that sit just before it.
inline void PrefetchTransform(const Transform* t) {
  PrefetchBytes(reinterpret_cast<const char*>(t) - 16, sizeof(Transform) + 16);
}

}  // namespace wisp::physics_detail
