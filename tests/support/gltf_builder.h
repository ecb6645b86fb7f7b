// Small glTF files made inside a test: a JSON document plus one binary buffer, written as .glb
// or as .gltf (buffer embedded as a data URI, or beside it as a .bin file). SkinnedBar() is a
// ready model: a bar two units tall standing on the origin, its lower half on joint "Root", its
// upper half on joint "Tip" one unit up, one morph target that pushes the upper half along +x
// (in the file's axes: −x in the world's, see platform/model/model.h), and an animation "Bend".
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace wisp::testing {

class GltfBuilder {
 public:
  static constexpr int kFloat = 5126, kUnsignedShort = 5123, kUnsignedInt = 5125, kUnsignedByte = 5121;

  nlohmann::json doc{{"asset", {{"version", "2.0"}}}};
  std::vector<uint8_t> bin;

  // Appends raw bytes (4-aligned) as a new bufferView; its index.
  int View(const void* data, size_t bytes) {
    while (bin.size() % 4) bin.push_back(0);
    const size_t offset = bin.size();
    bin.resize(offset + bytes);
    if (bytes) std::memcpy(bin.data() + offset, data, bytes);
    doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}});
    return static_cast<int>(doc["bufferViews"].size()) - 1;
  }
  // A new accessor over a whole new bufferView of `values`; its index.
  template <class T>
  int Accessor(const std::vector<T>& values, int componentType, const char* type, size_t count) {
    const int view = View(values.data(), values.size() * sizeof(T));
    doc["accessors"].push_back({{"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}});
    return static_cast<int>(doc["accessors"].size()) - 1;
  }

  std::filesystem::path WriteGlb(const std::filesystem::path& file) {
    Finish("");
    std::string json = doc.dump();
    while (json.size() % 4) json.push_back(' ');
    std::vector<uint8_t> data = bin;
    while (data.size() % 4) data.push_back(0);
    std::ofstream out(file, std::ios::binary);
    const uint32_t total = static_cast<uint32_t>(12 + 8 + json.size() + (data.empty() ? 0 : 8 + data.size()));
    Word(out, 0x46546C67);  // "glTF"
    Word(out, 2);
    Word(out, total);
    Word(out, static_cast<uint32_t>(json.size()));
    Word(out, 0x4E4F534A);  // "JSON"
    out.write(json.data(), static_cast<std::streamsize>(json.size()));
    if (!data.empty()) {
      Word(out, static_cast<uint32_t>(data.size()));
      Word(out, 0x004E4942);  // "BIN"
      out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    return file;
  }

  // `bufferUri` empty: the buffer embedded as base64; else the buffer's uri (written beside the
  // file unless `writeBuffer` is false).
  std::filesystem::path WriteGltf(const std::filesystem::path& file, const std::string& bufferUri = "", bool writeBuffer = true) {
    Finish(bufferUri.empty() ? "data:application/octet-stream;base64," + Base64(bin) : bufferUri);
    if (!bufferUri.empty() && writeBuffer) {
      std::ofstream b(file.parent_path() / bufferUri, std::ios::binary);
      b.write(reinterpret_cast<const char*>(bin.data()), static_cast<std::streamsize>(bin.size()));
    }
    std::ofstream(file) << doc.dump(1);
    return file;
  }

 private:
  void Finish(const std::string& uri) {
    nlohmann::json buffer = {{"byteLength", bin.size()}};
    if (!uri.empty()) buffer["uri"] = uri;
    if (!bin.empty() || !uri.empty()) doc["buffers"] = nlohmann::json::array({buffer});
  }
  static void Word(std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); }
  static std::string Base64(const std::vector<uint8_t>& data) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < data.size(); i += 3) {
      const uint32_t n = (uint32_t(data[i]) << 16) | (i + 1 < data.size() ? uint32_t(data[i + 1]) << 8 : 0) |
                         (i + 2 < data.size() ? uint32_t(data[i + 2]) : 0);
      out += k[(n >> 18) & 63];
      out += k[(n >> 12) & 63];
      out += i + 1 < data.size() ? k[(n >> 6) & 63] : '=';
      out += i + 2 < data.size() ? k[n & 63] : '=';
    }
    return out;
  }
};

// Accessor indices of SkinnedBar's parts, for tests that break one of them.
struct SkinnedBarParts {
  int positions, normals, joints, weights, indices, inverseBind, morph, times, rotations;
};

// A box from (−w, y0, −w) to (w, y1, w): 24 vertices with face normals, 36 indices, all on `joint`.
inline void AddBox(float w, float y0, float y1, uint16_t joint, std::vector<float>& pos, std::vector<float>& nrm,
                   std::vector<uint16_t>& joints, std::vector<float>& weights, std::vector<uint32_t>& idx) {
  struct Face {
    float n[3], u[3], v[3];
  };
  // Each face: its normal and two edge directions whose cross product is the normal.
  const Face faces[] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
  const float cy = (y0 + y1) / 2, hy = (y1 - y0) / 2;
  for (const Face& f : faces) {
    const uint32_t base = static_cast<uint32_t>(pos.size() / 3);
    for (int corner = 0; corner < 4; ++corner) {
      const float su = (corner == 1 || corner == 2) ? 1.0f : -1.0f, sv = corner >= 2 ? 1.0f : -1.0f;
      const float half[3] = {w, hy, w};
      for (int a = 0; a < 3; ++a) {
        const float p = (f.n[a] + f.u[a] * su + f.v[a] * sv) * half[a];
        pos.push_back(a == 1 ? cy + p : p);
        nrm.push_back(f.n[a]);
      }
      joints.insert(joints.end(), {joint, 0, 0, 0});
      weights.insert(weights.end(), {1, 0, 0, 0});
    }
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

inline GltfBuilder SkinnedBar(SkinnedBarParts* parts = nullptr) {
  GltfBuilder b;
  std::vector<float> pos, nrm, weights;
  std::vector<uint16_t> joints;
  std::vector<uint32_t> idx;
  AddBox(0.25f, 0, 1, 0, pos, nrm, joints, weights, idx);
  AddBox(0.25f, 1, 2, 1, pos, nrm, joints, weights, idx);
  const size_t vertices = pos.size() / 3;
  std::vector<float> morph(pos.size(), 0.0f);
  for (size_t v = vertices / 2; v < vertices; ++v) morph[3 * v] = 0.8f;  // the upper half along +x
  const std::vector<float> inverseBind = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,
                                          1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1};
  const std::vector<float> times = {0, 1};
  const float s = 0.70710678f;
  const std::vector<float> rotations = {0, 0, 0, 1, 0, 0, s, s};  // none, then 90° about z
  SkinnedBarParts p{};
  p.positions = b.Accessor(pos, GltfBuilder::kFloat, "VEC3", vertices);
  p.normals = b.Accessor(nrm, GltfBuilder::kFloat, "VEC3", vertices);
  p.joints = b.Accessor(joints, GltfBuilder::kUnsignedShort, "VEC4", vertices);
  p.weights = b.Accessor(weights, GltfBuilder::kFloat, "VEC4", vertices);
  p.indices = b.Accessor(idx, GltfBuilder::kUnsignedInt, "SCALAR", idx.size());
  p.inverseBind = b.Accessor(inverseBind, GltfBuilder::kFloat, "MAT4", 2);
  p.morph = b.Accessor(morph, GltfBuilder::kFloat, "VEC3", vertices);
  p.times = b.Accessor(times, GltfBuilder::kFloat, "SCALAR", 2);
  p.rotations = b.Accessor(rotations, GltfBuilder::kFloat, "VEC4", 2);
  b.doc["accessors"][p.positions]["min"] = {-0.25, 0, -0.25};
  b.doc["accessors"][p.positions]["max"] = {0.25, 2, 0.25};
  b.doc["scene"] = 0;
  b.doc["scenes"] = {{{"nodes", {0}}}};
  b.doc["nodes"] = {{{"name", "Armature"}, {"children", {1, 3}}},
                    {{"name", "Root"}, {"children", {2}}},
                    {{"name", "Tip"}, {"translation", {0, 1, 0}}},
                    {{"name", "Bar"}, {"mesh", 0}, {"skin", 0}}};
  b.doc["skins"] = {{{"joints", {1, 2}}, {"inverseBindMatrices", p.inverseBind}}};
  b.doc["materials"] = {{{"pbrMetallicRoughness", {{"baseColorFactor", {0.8, 0.1, 0.1, 1}}}}}};
  b.doc["meshes"] = {{{"name", "Bar"},
                      {"weights", {0}},
                      {"primitives",
                       {{{"attributes", {{"POSITION", p.positions}, {"NORMAL", p.normals}, {"JOINTS_0", p.joints}, {"WEIGHTS_0", p.weights}}},
                         {"indices", p.indices},
                         {"material", 0},
                         {"targets", {{{"POSITION", p.morph}}}}}}}}};
  b.doc["animations"] = {{{"name", "Bend"},
                          {"samplers", {{{"input", p.times}, {"output", p.rotations}, {"interpolation", "STEP"}}}},
                          {"channels", {{{"sampler", 0}, {"target", {{"node", 2}, {"path", "rotation"}}}}}}}};
  if (parts) *parts = p;
  return b;
}

}  // namespace wisp::testing
