/*
 * Turns the bytes behind a glTF accessor into flat arrays of float or uint32_t, one entry per
 * component. ReadFloats and ReadIndices both go through Read, which first has Locate check the
 * accessor, its bufferView and its buffer, then walks the elements by stride and hands each
 * component's address to a converter. The converters switch on the component type without checking
 * the use or any bounds, so they rely on Locate having passed. A failed check returns false with a
 * message in `error` and leaves the output array as it was.
 */
#include "platform/model/gltf_accessor.h"

#include <algorithm>
#include <cstring>
#include "platform/model/gltf_parser.h"

namespace wisp::gltf {

namespace {

const char* TypeName(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR: return "SCALAR";
    case TINYGLTF_TYPE_VEC2: return "VEC2";
    case TINYGLTF_TYPE_VEC3: return "VEC3";
    case TINYGLTF_TYPE_VEC4: return "VEC4";
    case TINYGLTF_TYPE_MAT4: return "MAT4";
    default: return "an unexpected type";
  }
}

// Integers are accepted only with the `normalized` flag that fits the use: set when they stand for
// fractions, clear when they are indices. A normalized unsigned byte thus passes as a texture
// coordinate but not as a joint index.
bool Allowed(int componentType, bool normalized, Components c) {
  const bool isFloat = componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
  const bool unsignedSmall = componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                             componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
  const bool signedSmall = componentType == TINYGLTF_COMPONENT_TYPE_BYTE || componentType == TINYGLTF_COMPONENT_TYPE_SHORT;
  switch (c) {
    case Components::Float: return isFloat;
    case Components::FloatOrNormalized: return isFloat || (unsignedSmall && normalized);
    case Components::FloatOrAnyNormalized: return isFloat || ((unsignedSmall || signedSmall) && normalized);
    case Components::UnsignedIndex: return unsignedSmall && !normalized;
    case Components::AnyUnsignedIndex:
      return (unsignedSmall || componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) && !normalized;
  }
  return false;
}

// One component at `p`, as glTF reads it (normalized integers map to 0..1 or −1..1).
float ReadComponent(const uint8_t* p, int componentType, bool normalized) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      float f;
      // Copied rather than read through a cast pointer, because byte offsets and strides from the
      // file need not leave `p` aligned for the type. The 16-bit and 32-bit reads below do the
      // same.
      std::memcpy(&f, p, 4);
      return f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? p[0] / 255.0f : p[0];
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
      const auto v = static_cast<int8_t>(p[0]);
      // The signed range has one more negative value than positive ones: -128 / 127 is about
      // -1.008, so it is clamped to -1, the same result as -127. The short case clamps -32768
      // likewise.
      return normalized ? std::max(v / 127.0f, -1.0f) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      uint16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? v / 65535.0f : v;
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      int16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? std::max(v / 32767.0f, -1.0f) : v;
    }
    default: return 0;
  }
}

// Keeps integers whole instead of passing them through float, which cannot hold every 32-bit index
// exactly above 2^24.
uint32_t ReadUnsigned(const uint8_t* p, int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return p[0];
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      uint16_t v;
      std::memcpy(&v, p, 2);
      return v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
      uint32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
    default: return 0;
  }
}

}  // namespace

size_t AccessorReader::CountOf(int accessor) const {
  if (accessor < 0 || static_cast<size_t>(accessor) >= gltf_.accessors.size()) return 0;
  return gltf_.accessors[static_cast<size_t>(accessor)].count;
}

// Runs the checks in an order where each one makes the next possible: the index before the
// accessor is touched, the component type before its size is asked for, the view before its
// buffer. `first` and `stride` are meaningful only when this returns true. The pointer goes into
// the model's own buffer, so it lasts only as long as that buffer is neither changed nor freed.
bool AccessorReader::Locate(int index, const std::string& what, int type, Components components, size_t count,
                            const uint8_t*& first, size_t& stride, std::string& error) const {
  const std::string name = "accessor " + std::to_string(index) + " (" + what + ")";
  if (index < 0 || static_cast<size_t>(index) >= gltf_.accessors.size()) {
    error = what + " names accessor " + std::to_string(index) + ", which the file does not have";
    return false;
  }
  const tinygltf::Accessor& a = gltf_.accessors[static_cast<size_t>(index)];
  if (a.sparse.isSparse) {
    error = name + " is sparse, which models may not use";
    return false;
  }
  if (a.type != type) {
    error = name + " holds " + TypeName(a.type) + " elements, not " + TypeName(type);
    return false;
  }
  if (!Allowed(a.componentType, a.normalized, components)) {
    error = name + " has component type " + std::to_string(a.componentType) + (a.normalized ? " (normalized)" : "") +
            ", which this use does not allow";
    return false;
  }
  // Rejecting empty accessors here also keeps `a.count - 1` in the fit check below from wrapping
  // around.
  if (a.count == 0) {
    error = name + " has no elements";
    return false;
  }
  if (count != 0 && a.count != count) {
    error = name + " has " + std::to_string(a.count) + " elements, not " + std::to_string(count);
    return false;
  }
  const size_t elementSize = static_cast<size_t>(tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType))) *
                             static_cast<size_t>(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)));
  // A null `first` with a true result is the signal for zeros; Read must test for it before doing
  // pointer arithmetic.
  if (a.bufferView < 0) {  // all zeros
    first = nullptr;
    stride = elementSize;
    return true;
  }
  if (static_cast<size_t>(a.bufferView) >= gltf_.bufferViews.size()) {
    error = name + " names bufferView " + std::to_string(a.bufferView) + ", which the file does not have";
    return false;
  }
  const tinygltf::BufferView& view = gltf_.bufferViews[static_cast<size_t>(a.bufferView)];
  if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= gltf_.buffers.size()) {
    error = name + ": its bufferView names buffer " + std::to_string(view.buffer) + ", which the file does not have";
    return false;
  }
  const std::vector<unsigned char>& buffer = gltf_.buffers[static_cast<size_t>(view.buffer)].data;
  // The offset is tested first so that the subtraction cannot wrap, and the sum of offset and
  // length, which could overflow, is never formed.
  if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset) {
    error = name + ": its bufferView (" + std::to_string(view.byteLength) + " bytes from " + std::to_string(view.byteOffset) +
            ") runs past the end of its buffer (" + std::to_string(buffer.size()) + " bytes)";
    return false;
  }
  // A stride of 0 means the elements are tightly packed. A larger one skips over interleaved data,
  // while one below the element size would make elements overlap and is refused.
  stride = view.byteStride != 0 ? view.byteStride : elementSize;
  if (stride < elementSize) {
    error = name + " has a byte stride of " + std::to_string(stride) + ", less than its element size " +
            std::to_string(elementSize);
    return false;
  }
  // Checked in steps so that no product overflows: the last element must end inside the view.
  const size_t room = view.byteLength;
  // Only the last element needs its full size; the others need one stride each. With 12-byte
  // elements, stride 16 and a 44-byte view, (44 - 12) / 16 = 2, so three elements fit: the last
  // starts at 32 and ends at 44. A fourth would not.
  const bool fits = a.byteOffset <= room && elementSize <= room - a.byteOffset &&
                    (a.count - 1) <= (room - a.byteOffset - elementSize) / stride;
  if (!fits) {
    error = name + ": " + std::to_string(a.count) + " elements from byte " + std::to_string(a.byteOffset) +
            " run past the end of its bufferView (" + std::to_string(view.byteLength) + " bytes)";
    return false;
  }
  first = buffer.data() + view.byteOffset + a.byteOffset;
  return true;
}

// Defined in this source file although it is a template, since the two functions below are what
// instantiate it. `convert` gets the accessor as well as the bytes, so it can pick the component
// type at run time.
template <class T, class Convert>
bool AccessorReader::Read(int index, const std::string& what, int type, Components components, size_t count,
                          std::vector<T>& out, std::string& error, Convert convert) const {
  const uint8_t* first = nullptr;
  size_t stride = 0;
  if (!Locate(index, what, type, components, count, first, stride, error)) return false;
  const tinygltf::Accessor& a = gltf_.accessors[static_cast<size_t>(index)];
  const size_t n = static_cast<size_t>(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)));
  const size_t size = static_cast<size_t>(tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType)));
  // Filling with zeros first gives an accessor without a bufferView its whole result, so the early
  // return below has nothing left to do.
  out.assign(a.count * n, T{});
  if (!first) return true;
  for (size_t e = 0; e < a.count; ++e)
    for (size_t c = 0; c < n; ++c) out[e * n + c] = convert(first + e * stride + c * size, a);
  return true;
}

bool AccessorReader::ReadFloats(int index, const std::string& what, int type, Components components, size_t count,
                                std::vector<float>& out, std::string& error) const {
  return Read(index, what, type, components, count, out, error, [](const uint8_t* p, const tinygltf::Accessor& a) {
    return ReadComponent(p, a.componentType, a.normalized);
  });
}

bool AccessorReader::ReadIndices(int index, const std::string& what, int type, Components components, size_t count,
                                 std::vector<uint32_t>& out, std::string& error) const {
  return Read(index, what, type, components, count, out, error,
              [](const uint8_t* p, const tinygltf::Accessor& a) { return ReadUnsigned(p, a.componentType); });
}

}  // namespace wisp::gltf
