// Reading a glTF accessor's elements after checking that it is what its use expects: its
// element type, its component type, its count, and that every element lies inside its
// bufferView and buffer (the glTF parser checks none of this). Accessors without a bufferView
// read as zeros, as glTF says.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace tinygltf {
class Model;
}

namespace wisp::gltf {

// Which component types an accessor may have, and whether integers must be normalized.
enum class Components {
  Float,               // float only
  FloatOrNormalized,   // float, or normalized unsigned byte / unsigned short
  FloatOrAnyNormalized,  // float, or any normalized byte / short (animation rotations and weights)
  UnsignedIndex,       // unsigned byte / short (joint indices)
  AnyUnsignedIndex,    // unsigned byte / short / int (triangle indices)
};

class AccessorReader {
 public:
  explicit AccessorReader(const tinygltf::Model& gltf) : gltf_(gltf) {}

  // The accessor's elements as floats (count × components), or false with `error` naming `what`.
  // `type` is a TINYGLTF_TYPE_* value; `count` 0 takes any count.
  bool ReadFloats(int accessor, const std::string& what, int type, Components components, size_t count,
                  std::vector<float>& out, std::string& error) const;
  // The accessor's elements as unsigned integers.
  bool ReadIndices(int accessor, const std::string& what, int type, Components components, size_t count,
                   std::vector<uint32_t>& out, std::string& error) const;
  // The element count of an accessor, or 0 when the index is out of range.
  size_t CountOf(int accessor) const;

 private:
  // The accessor's bytes: the first element, the stride, and false when anything does not fit.
  bool Locate(int accessor, const std::string& what, int type, Components components, size_t count,
              const uint8_t*& first, size_t& stride, std::string& error) const;
  // Every component of every element through `convert(bytes, accessor)`.
  template <class T, class Convert>
  bool Read(int accessor, const std::string& what, int type, Components components, size_t count,
            std::vector<T>& out, std::string& error, Convert convert) const;

  const tinygltf::Model& gltf_;
};

}  // namespace wisp::gltf
