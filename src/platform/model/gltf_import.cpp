/*
 * Imports a .gltf or .glb file into a Model, changing handedness on the way by negating x.
 * ImportGltf reads the file, lets tinygltf parse it with DecodeEmbeddedPicture as its image
 * loader, and gives the result to an Importer, whose steps check the references they follow and
 * copy the data over. Nodes, meshes, materials, images, skins and animations keep their order and
 * number, so the file's indices stay valid in the Model. The first failing step sets the error and
 * ends the import, and the caller then gets no model.
 */
#include "platform/model/gltf_import.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <utility>
#include "platform/model/gltf_parser.h"

#include "platform/model/gltf_accessor.h"
#include "platform/render/image.h"

namespace wisp {

namespace {

using gltf::AccessorReader;
using gltf::Components;

// glTF's right-handed axes to the world's left-handed ones (see model.h).
Vec3 Mirror(const Vec3& v) { return {-v.x, v.y, v.z}; }
// Mirroring in x keeps the x part of the rotation axis and flips y and z. A turn of +90 degrees
// about +y, which takes +z to +x, becomes -90 degrees, which takes +z to -x. The constructor takes
// w first.
Quat Mirror(const Quat& q) { return Quat(q.w, q.x, -q.y, -q.z); }
// Mirrors the input and the output space alike, since flip is its own inverse. Products therefore
// survive: the mirror of A * B is Mirror(A) * Mirror(B), so node transforms and inverse bind
// matrices can be mirrored one by one.
Mat4 Mirror(const Mat4& m) {
  const Mat4 flip = glm::scale(Mat4(1), Vec3(-1, 1, 1));
  return flip * m * flip;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }
std::string Num(size_t n) { return std::to_string(n); }

// The sign is tested before the cast, because a negative index would turn into a huge size_t. An
// index of -1, glTF's "none" in the parser's structs, is out of range here, so callers that allow
// it test for it first.
template <class T>
bool InRange(int index, const std::vector<T>& list) {
  return index >= 0 && static_cast<size_t>(index) < list.size();
}

// Translation, rotation and scale of a node matrix (no shear).
void Decompose(const Mat4& m, ModelNode& node) {
  node.translation = Vec3(m[3]);
  // The columns of the upper 3x3 part are the rotated axes times their scale, so their lengths
  // give the scale. Lengths are never negative, which is why a reflection has to be found
  // separately below. The floor of 1e-8 avoids a division by zero for an axis scaled to nothing.
  Vec3 scale(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
  glm::mat3 rotation(Vec3(m[0]) / std::max(scale.x, 1e-8f), Vec3(m[1]) / std::max(scale.y, 1e-8f),
                     Vec3(m[2]) / std::max(scale.z, 1e-8f));
  // A quaternion cannot hold a reflection, so a negative determinant is moved into the x scale.
  // For a matrix that scales x by -2, the length is 2 and the first column becomes (-1, 0, 0);
  // flipping both gives scale -2 and an identity rotation.
  if (glm::determinant(rotation) < 0) {
    scale.x = -scale.x;
    rotation[0] = -rotation[0];
  }
  node.scale = scale;
  node.rotation = glm::normalize(glm::quat_cast(rotation));
}

std::vector<Vec3> ToVec3(const std::vector<float>& f, bool mirror) {
  std::vector<Vec3> v(f.size() / 3);
  for (size_t i = 0; i < v.size(); ++i) v[i] = Vec3(mirror ? -f[3 * i] : f[3 * i], f[3 * i + 1], f[3 * i + 2]);
  return v;
}

// Normals from the triangles, for meshes that come without: each vertex gets the mean of the
// faces meeting at it.
std::vector<Vec3> FaceNormals(const std::vector<Vec3>& positions, const std::vector<uint32_t>& indices) {
  // The cross products are added at full length, which is twice the triangle's area, so a large
  // face pulls a shared vertex's normal more than a small one. Indices are used unchecked and must
  // already be below the vertex count.
  std::vector<Vec3> n(positions.size(), Vec3(0));
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const Vec3& a = positions[indices[t]];
    const Vec3 face = glm::cross(positions[indices[t + 1]] - a, positions[indices[t + 2]] - a);
    for (size_t k = 0; k < 3; ++k) n[indices[t + k]] += face;
  }
  // A vertex that no triangle uses, or whose faces are degenerate or cancel out, has no direction
  // to normalize and gets +y instead of NaN.
  for (Vec3& v : n) v = glm::length(v) > 1e-12f ? glm::normalize(v) : Vec3(0, 1, 0);
  return n;
}

// Holds references to the parsed file and to the model being filled, so both must outlive it.
// After a failed Run the model may be partly filled and should be dropped.
class Importer {
 public:
  Importer(const tinygltf::Model& gltf, Model& out) : g_(gltf), out_(out), read_(gltf) {}

  // The order matters. Scene needs the parents set by Nodes, JointIndices needs nodes, meshes and
  // skins together, and Animations asks the finished meshes how many morph targets they have. The
  // && chain stops at the first failure, so `error` keeps that step's message.
  bool Run(std::string& error) {
    return Nodes(error) && Scene(error) && Images() && Materials(error) && Meshes(error) && Skins(error) &&
           JointIndices(error) && Animations(error);
  }

 private:
  bool Nodes(std::string& error) {
    const size_t count = g_.nodes.size();
    // Sized up front because a node may list a child that comes later in the file, and the child's
    // parent is written at that moment. It also keeps the `node` reference below valid throughout
    // the loop.
    out_.nodes.resize(count);
    for (size_t i = 0; i < count; ++i) {
      const tinygltf::Node& src = g_.nodes[i];
      ModelNode& node = out_.nodes[i];
      node.name = src.name.empty() ? "Node " + Num(i) : src.name;
      std::replace(node.name.begin(), node.name.end(), '/', '_');  // '/' separates the parts of a path
      const std::string where = "node " + Num(i) + " (" + Quoted(node.name) + ")";
      if (src.mesh != -1 && !InRange(src.mesh, g_.meshes)) return Fail(error, where + " names mesh " + Num(src.mesh) + ", which the file does not have");
      if (src.skin != -1 && !InRange(src.skin, g_.skins)) return Fail(error, where + " names skin " + Num(src.skin) + ", which the file does not have");
      node.mesh = src.mesh;
      node.skin = src.skin;
      // A node gives either a whole matrix or separate parts; with a matrix the parts are ignored.
      // Parts missing from the file keep the ModelNode defaults.
      if (src.matrix.size() == 16) {
        Mat4 m;
        // Both glTF and GLM store matrices by column, so k / 4 is the column and k % 4 the row:
        // element 12 lands in m[3][0], the x translation.
        for (int k = 0; k < 16; ++k) m[k / 4][k % 4] = static_cast<float>(src.matrix[static_cast<size_t>(k)]);
        Decompose(Mirror(m), node);
      } else {
        if (src.translation.size() == 3)
          node.translation = Mirror(Vec3(src.translation[0], src.translation[1], src.translation[2]));
        // glTF stores quaternions as x, y, z, w while the constructor wants w first, hence index 3
        // in front.
        if (src.rotation.size() == 4)
          node.rotation = Mirror(glm::normalize(Quat(static_cast<float>(src.rotation[3]), static_cast<float>(src.rotation[0]),
                                                     static_cast<float>(src.rotation[1]), static_cast<float>(src.rotation[2]))));
        // Scale needs no mirroring: negating x both before and after a scale along the axes
        // cancels out.
        if (src.scale.size() == 3) node.scale = Vec3(src.scale[0], src.scale[1], src.scale[2]);
      }
      for (int c : src.children) {
        if (!InRange(c, g_.nodes) || static_cast<size_t>(c) == i)
          return Fail(error, where + " has child " + Num(c) + ", which is not another node of the file");
        // Each node may have one parent only, which makes the hierarchy a forest once loops are
        // ruled out. A child listed twice by the same node is refused here too.
        if (out_.nodes[static_cast<size_t>(c)].parent != -1) return Fail(error, "node " + Num(c) + " has two parents");
        out_.nodes[static_cast<size_t>(c)].parent = static_cast<int>(i);
        node.children.push_back(c);
      }
    }
    // Single parents still allow a ring, such as 0 -> 1 -> 0, in which no node is a root. A walk
    // upwards without a loop takes fewer steps than there are nodes, so exceeding the count proves
    // one. This must wait until the loop above has set every parent.
    for (size_t i = 0; i < count; ++i) {
      size_t steps = 0;
      for (int p = out_.nodes[i].parent; p >= 0; p = out_.nodes[static_cast<size_t>(p)].parent)
        if (++steps > count) return Fail(error, "the node hierarchy loops at node " + Num(i));
    }
    return true;
  }

  bool Scene(std::string& error) {
    // Without any scene, every node that has no parent becomes a root. With scenes, only the
    // chosen one supplies roots; nodes outside it remain in out_.nodes, so indices to them still
    // hold.
    if (g_.scenes.empty()) {
      for (size_t i = 0; i < out_.nodes.size(); ++i)
        if (out_.nodes[i].parent < 0) out_.roots.push_back(static_cast<int>(i));
      return true;
    }
    const int scene = g_.defaultScene >= 0 ? g_.defaultScene : 0;
    if (!InRange(scene, g_.scenes)) return Fail(error, "the default scene " + Num(scene) + " is not in the file");
    for (int r : g_.scenes[static_cast<size_t>(scene)].nodes) {
      if (!InRange(r, g_.nodes)) return Fail(error, "the scene names node " + Num(r) + ", which the file does not have");
      // A root that also hangs below another node would be reached twice when walking down from
      // the roots.
      if (out_.nodes[static_cast<size_t>(r)].parent >= 0) return Fail(error, "the scene's node " + Num(r) + " is a child of another node");
      // A node the scene lists twice becomes a root once, in the place of its first mention.
      if (std::find(out_.roots.begin(), out_.roots.end(), r) == out_.roots.end()) out_.roots.push_back(r);
    }
    return true;
  }

  // Pictures the parser could not decode stay empty: their materials show the colour alone.
  bool Images() {
    for (const tinygltf::Image& src : g_.images) {
      ModelImage image;
      // Negative sizes count as 0, so they end up as an empty picture instead of a huge pixel
      // count after the cast.
      const size_t pixels = static_cast<size_t>(std::max(src.width, 0)) * static_cast<size_t>(std::max(src.height, 0));
      if (src.component == 4 && pixels > 0) {
        if (src.bits == 8 && src.image.size() == pixels * 4) {
          image.rgba.assign(src.image.begin(), src.image.end());
        } else if (src.bits == 16 && src.image.size() == pixels * 8) {
          image.rgba.resize(pixels * 4);
          for (size_t i = 0; i < pixels * 4; ++i) {
            uint16_t v;
            std::memcpy(&v, &src.image[i * 2], 2);
            // Keeps the high byte of each 16-bit channel: 0xABCD becomes 0xAB, and 0xFFFF becomes
            // 0xFF, so full intensity stays full.
            image.rgba[i] = static_cast<uint8_t>(v >> 8);
          }
        }
        if (!image.rgba.empty()) {
          image.width = src.width;
          image.height = src.height;
        }
      }
      // Pushed even when empty, because materials refer to images by their position in this list.
      out_.images.push_back(std::move(image));
    }
    return true;
  }

  bool Materials(std::string& error) {
    for (size_t i = 0; i < g_.materials.size(); ++i) {
      const tinygltf::Material& src = g_.materials[i];
      ModelMaterial m;
      const std::vector<double>& f = src.pbrMetallicRoughness.baseColorFactor;
      if (f.size() == 4) m.baseColor = Vec4(f[0], f[1], f[2], f[3]);
      const tinygltf::TextureInfo& t = src.pbrMetallicRoughness.baseColorTexture;
      if (t.index >= 0) {
        if (!InRange(t.index, g_.textures)) return Fail(error, "material " + Num(i) + " names texture " + Num(t.index) + ", which the file does not have");
        // Materials name a texture, which in turn names the image; only the image index is kept. A
        // texture without an image has source -1, which is passed on as it is.
        const int source = g_.textures[static_cast<size_t>(t.index)].source;
        if (source != -1 && !InRange(source, g_.images)) return Fail(error, "texture " + Num(t.index) + " names image " + Num(source) + ", which the file does not have");
        if (t.texCoord == 0) m.baseColorImage = source;  // only the first texture coordinates are read
      }
      m.doubleSided = src.doubleSided;
      out_.materials.push_back(m);
    }
    return true;
  }

  // Builds each mesh from its primitives and settles its default morph weights.
  bool Meshes(std::string& error) {
    for (size_t mi = 0; mi < g_.meshes.size(); ++mi) {
      const tinygltf::Mesh& src = g_.meshes[mi];
      ModelMesh mesh;
      mesh.name = src.name.empty() ? "Mesh " + Num(mi) : src.name;
      for (size_t pi = 0; pi < src.primitives.size(); ++pi) {
        ModelPrimitive p;
        const std::string where = "mesh " + Quoted(mesh.name) + ", primitive " + Num(pi);
        if (!Primitive(src.primitives[pi], where, p, error)) return false;
        // The weights belong to the mesh and are shared by all its primitives, so each must have
        // the same number of targets. The first primitive is already in the list by the time a
        // second one is compared with it.
        if (pi > 0 && p.targets.size() != mesh.primitives.front().targets.size())
          return Fail(error, where + " has " + Num(p.targets.size()) + " morph targets, unlike the mesh's first primitive");
        mesh.primitives.push_back(std::move(p));
      }
      const size_t targets = static_cast<size_t>(mesh.targetCount());
      mesh.weights.assign(targets, 0.0f);
      // Default weights count only when there is exactly one per target; with any other number all
      // of them stay 0, the undeformed shape.
      if (src.weights.size() == targets)
        for (size_t k = 0; k < targets; ++k) mesh.weights[k] = static_cast<float>(src.weights[k]);
      out_.meshes.push_back(std::move(mesh));
    }
    return true;
  }

  // The positions come first because their count becomes the vertex count that every other
  // attribute and morph target must match. Indices must run before FaceNormals, which uses the
  // indices unchecked and expects the swapped winding. `f` is a scratch buffer that each read
  // overwrites.
  bool Primitive(const tinygltf::Primitive& src, const std::string& where, ModelPrimitive& p, std::string& error) {
    if (src.mode != TINYGLTF_MODE_TRIANGLES) return Fail(error, where + " draws mode " + Num(static_cast<size_t>(src.mode)) + "; only triangles are read");
    const auto attribute = [&src](const char* name) {
      auto it = src.attributes.find(name);
      return it == src.attributes.end() ? -1 : it->second;
    };
    std::vector<float> f;
    const int position = attribute("POSITION");
    if (position < 0) return Fail(error, where + " has no POSITION");
    // An expected count of 0 accepts any number of positions. The reader refuses empty accessors,
    // so `vertices` is at least 1 and later reads never pass 0 by accident.
    if (!read_.ReadFloats(position, "POSITION of " + where, TINYGLTF_TYPE_VEC3, Components::Float, 0, f, error)) return false;
    p.positions = ToVec3(f, true);
    const size_t vertices = p.positions.size();
    if (const int normal = attribute("NORMAL"); normal >= 0) {
      if (!read_.ReadFloats(normal, "NORMAL of " + where, TINYGLTF_TYPE_VEC3, Components::Float, vertices, f, error)) return false;
      p.normals = ToVec3(f, true);
    }
    if (const int uv = attribute("TEXCOORD_0"); uv >= 0) {
      if (!read_.ReadFloats(uv, "TEXCOORD_0 of " + where, TINYGLTF_TYPE_VEC2, Components::FloatOrNormalized, vertices, f, error)) return false;
      p.uvs.resize(vertices);
      for (size_t i = 0; i < vertices; ++i) p.uvs[i] = Vec2(f[2 * i], f[2 * i + 1]);
    }
    if (!Skinning(attribute("JOINTS_0"), attribute("WEIGHTS_0"), where, vertices, p, error)) return false;
    if (!Indices(src.indices, where, vertices, p, error)) return false;
    // Works on mirrored positions and swapped triangles. The two changes each flip the cross
    // product, so together the normals still point out of the front faces.
    if (p.normals.empty()) p.normals = FaceNormals(p.positions, p.indices);
    if (src.targets.size() > static_cast<size_t>(kMaxMorphTargets))
      return Fail(error, where + " has " + Num(src.targets.size()) + " morph targets, more than the " + Num(kMaxMorphTargets) + " drawn");
    for (size_t t = 0; t < src.targets.size(); ++t) {
      MorphTarget target;
      const std::string what = "morph target " + Num(t) + " of " + where;
      for (const auto& [name, accessor] : src.targets[t]) {
        if (name != "POSITION" && name != "NORMAL") continue;  // tangents are not used
        // Targets hold offsets from the base shape, not positions, but offsets mirror in the same
        // way, by negating x.
        if (!read_.ReadFloats(accessor, name + " of " + what, TINYGLTF_TYPE_VEC3, Components::Float, vertices, f, error)) return false;
        (name == "POSITION" ? target.positions : target.normals) = ToVec3(f, true);
      }
      // A target that moves only normals gets zero offsets, so its positions always match the
      // vertex count. Missing normals are left as an empty list.
      if (target.positions.empty()) target.positions.assign(vertices, Vec3(0));
      p.targets.push_back(std::move(target));
    }
    if (src.material != -1 && !InRange(src.material, g_.materials))
      return Fail(error, where + " names material " + Num(static_cast<size_t>(src.material)) + ", which the file does not have");
    p.material = src.material;
    return true;
  }

  bool Skinning(int joints, int weights, const std::string& where, size_t vertices, ModelPrimitive& p, std::string& error) {
    // After this test, one missing accessor implies that both are missing, so the next line needs
    // to look at only one of them.
    if ((joints < 0) != (weights < 0)) return Fail(error, where + " has JOINTS_0 or WEIGHTS_0 without the other");
    if (joints < 0) return true;
    std::vector<uint32_t> j;
    if (!read_.ReadIndices(joints, "JOINTS_0 of " + where, TINYGLTF_TYPE_VEC4, Components::UnsignedIndex, vertices, j, error)) return false;
    std::vector<float> w;
    if (!read_.ReadFloats(weights, "WEIGHTS_0 of " + where, TINYGLTF_TYPE_VEC4, Components::FloatOrNormalized, vertices, w, error)) return false;
    p.joints.resize(vertices);
    p.weights.resize(vertices);
    for (size_t i = 0; i < vertices; ++i) {
      // The allowed component types are unsigned byte and short, so each value fits the 16-bit
      // fields. Whether it names an existing joint depends on the skin and is checked later by
      // JointIndices.
      p.joints[i] = glm::u16vec4(j[4 * i], j[4 * i + 1], j[4 * i + 2], j[4 * i + 3]);
      // The weights are stored as read and are not rescaled to add up to 1.
      p.weights[i] = Vec4(w[4 * i], w[4 * i + 1], w[4 * i + 2], w[4 * i + 3]);
    }
    return true;
  }

  bool Indices(int accessor, const std::string& where, size_t vertices, ModelPrimitive& p, std::string& error) {
    if (accessor >= 0) {
      if (!read_.ReadIndices(accessor, "indices of " + where, TINYGLTF_TYPE_SCALAR, Components::AnyUnsignedIndex, 0, p.indices, error))
        return false;
    } else {
      // Without an index accessor the vertices are drawn in order, so the list becomes 0, 1, 2 and
      // so on. The checks below then also cover a vertex count that does not divide by three.
      p.indices.resize(vertices);
      std::iota(p.indices.begin(), p.indices.end(), 0u);
    }
    if (p.indices.size() % 3 != 0) return Fail(error, where + " has " + Num(p.indices.size()) + " indices, not whole triangles");
    for (size_t i = 0; i < p.indices.size(); ++i)
      if (p.indices[i] >= vertices)
        return Fail(error, where + ": index " + Num(i) + " is " + Num(p.indices[i]) + ", not below the vertex count " + Num(vertices));
    // Negating x turns counter-clockwise triangles clockwise. Swapping two corners, (0, 1, 2) to
    // (0, 2, 1), undoes that.
    for (size_t t = 0; t < p.indices.size(); t += 3) std::swap(p.indices[t + 1], p.indices[t + 2]);  // mirrored: fronts stay outside
    return true;
  }

  bool Skins(std::string& error) {
    for (size_t si = 0; si < g_.skins.size(); ++si) {
      const tinygltf::Skin& src = g_.skins[si];
      const std::string where = "skin " + Num(si);
      ModelSkin skin;
      if (src.joints.empty()) return Fail(error, where + " has no joints");
      if (src.joints.size() > static_cast<size_t>(kMaxJoints))
        return Fail(error, where + " has " + Num(src.joints.size()) + " joints, more than the " + Num(kMaxJoints) + " drawn");
      for (int j : src.joints) {
        if (!InRange(j, g_.nodes)) return Fail(error, where + " names joint node " + Num(static_cast<size_t>(j)) + ", which the file does not have");
        skin.joints.push_back(j);
      }
      // A skin without inverse bind matrices gets identities, so the list always has one matrix
      // per joint.
      skin.inverseBind.assign(skin.joints.size(), Mat4(1));
      if (src.inverseBindMatrices >= 0) {
        std::vector<float> f;
        if (!read_.ReadFloats(src.inverseBindMatrices, "inverse bind matrices of " + where, TINYGLTF_TYPE_MAT4, Components::Float,
                              skin.joints.size(), f, error))
          return false;
        // Each matrix is 16 consecutive floats in column order, the layout of Mat4, so it can be
        // copied whole: joint 2 starts at float 32. It is mirrored like the nodes, so the two
        // cancel correctly in the bind pose.
        for (size_t k = 0; k < skin.joints.size(); ++k) {
          Mat4 m;
          std::memcpy(&m[0][0], &f[16 * k], sizeof(Mat4));
          skin.inverseBind[k] = Mirror(m);
        }
      }
      out_.skins.push_back(std::move(skin));
    }
    return true;
  }

  // Every joint index a skinned node's mesh gives names one of the skin's joints.
  bool JointIndices(std::string& error) {
    for (const ModelNode& node : out_.nodes) {
      // The check belongs to the node because only a node pairs a mesh with a skin; the same mesh
      // may appear with several skins. Nodes has already verified both indices, so the lookups
      // below stay in range.
      if (node.skin < 0 || node.mesh < 0) continue;
      const size_t joints = out_.skins[static_cast<size_t>(node.skin)].joints.size();
      const ModelMesh& mesh = out_.meshes[static_cast<size_t>(node.mesh)];
      for (size_t pi = 0; pi < mesh.primitives.size(); ++pi)
        for (size_t v = 0; v < mesh.primitives[pi].joints.size(); ++v) {
          const glm::u16vec4& j = mesh.primitives[pi].joints[v];
          // All four slots must be valid, including those whose weight is 0.
          for (int k = 0; k < 4; ++k)
            if (j[k] >= joints)
              return Fail(error, "mesh " + Quoted(mesh.name) + ", primitive " + Num(pi) + ": vertex " + Num(v) + " names joint " +
                                     Num(j[k]) + ", but skin " + Num(static_cast<size_t>(node.skin)) + " has " + Num(joints) + " joints");
        }
    }
    return true;
  }

  bool Animations(std::string& error) {
    for (size_t ai = 0; ai < g_.animations.size(); ++ai) {
      const tinygltf::Animation& src = g_.animations[ai];
      ModelAnimation anim;
      anim.name = src.name.empty() ? "Animation " + Num(ai) : src.name;
      for (size_t ci = 0; ci < src.channels.size(); ++ci) {
        ModelChannel channel;
        bool used = false;
        if (!Channel(src, ci, "animation " + Quoted(anim.name) + ", channel " + Num(ci), channel, used, error)) return false;
        // Skipped channels are dropped without an error. An animation may end up with no channels
        // and is still stored, which keeps its index.
        if (used) anim.channels.push_back(std::move(channel));
      }
      out_.animations.push_back(std::move(anim));
    }
    return true;
  }

  // Returning true does not mean that `out` is filled: a channel to be ignored returns true with
  // `used` still false. `used` is set only at the end, after every check has passed.
  bool Channel(const tinygltf::Animation& anim, size_t index, const std::string& where, ModelChannel& out, bool& used,
               std::string& error) {
    const tinygltf::AnimationChannel& c = anim.channels[index];
    if (c.target_node < 0) return true;  // glTF says to ignore channels without a node
    if (!InRange(c.target_node, g_.nodes)) return Fail(error, where + " moves node " + Num(static_cast<size_t>(c.target_node)) + ", which the file does not have");
    if (!InRange(c.sampler, anim.samplers)) return Fail(error, where + " names sampler " + Num(static_cast<size_t>(c.sampler)) + ", which the animation does not have");
    int type = TINYGLTF_TYPE_VEC3;
    size_t perKey = 1;
    if (c.target_path == "translation") out.path = ChannelPath::Translation;
    else if (c.target_path == "scale") out.path = ChannelPath::Scale;
    else if (c.target_path == "rotation") {
      out.path = ChannelPath::Rotation;
      type = TINYGLTF_TYPE_VEC4;
    } else if (c.target_path == "weights") {
      out.path = ChannelPath::Weights;
      type = TINYGLTF_TYPE_SCALAR;
      const int mesh = out_.nodes[static_cast<size_t>(c.target_node)].mesh;
      // Weights are stored as scalars, one per morph target for each key, so the key width depends
      // on the mesh of the animated node. Refusing 0 also keeps the expected count below from
      // being 0, which the reader would take as any count.
      perKey = mesh >= 0 ? static_cast<size_t>(out_.meshes[static_cast<size_t>(mesh)].targetCount()) : 0;
      if (perKey == 0) return Fail(error, where + " animates morph weights of a node whose mesh has no morph targets");
    } else {
      return true;  // paths of extensions are not read
    }
    const tinygltf::AnimationSampler& s = anim.samplers[static_cast<size_t>(c.sampler)];
    if (s.interpolation.empty() || s.interpolation == "LINEAR") out.interpolation = ChannelInterpolation::Linear;
    else if (s.interpolation == "STEP") out.interpolation = ChannelInterpolation::Step;
    else if (s.interpolation == "CUBICSPLINE") out.interpolation = ChannelInterpolation::CubicSpline;
    else return Fail(error, where + " has interpolation " + Quoted(s.interpolation) + "; LINEAR, STEP or CUBICSPLINE are read");
    if (!read_.ReadFloats(s.input, "key times of " + where, TINYGLTF_TYPE_SCALAR, Components::Float, 0, out.times, error)) return false;
    // Written as a negated comparison so that a NaN time is refused along with equal or falling
    // ones.
    for (size_t k = 1; k < out.times.size(); ++k)
      if (!(out.times[k] > out.times[k - 1])) return Fail(error, where + ": key times must increase (key " + Num(k) + ")");
    const size_t keys = out.times.size();
    const bool cubic = out.interpolation == ChannelInterpolation::CubicSpline;
    std::vector<float> values;
    const Components components = out.path == ChannelPath::Rotation || out.path == ChannelPath::Weights
                                      ? Components::FloatOrAnyNormalized
                                      : Components::Float;
    // The expected count is in elements, not floats. Five cubic-spline keys for a mesh with two
    // morph targets need 5 * 2 * 3 = 30 scalars, whereas five linear rotation keys need 5 elements
    // of four floats.
    if (!read_.ReadFloats(s.output, "key values of " + where, type, components, keys * perKey * (cubic ? 3 : 1), values, error))
      return false;
    // The number of floats one key takes in the stored values, whatever the interpolation.
    const size_t width = type == TINYGLTF_TYPE_VEC4 ? 4 : type == TINYGLTF_TYPE_VEC3 ? 3 : perKey;
    out.values.resize(keys * width);
    // With two morph targets, cubic key 3 fills floats 18 to 23: in-tangents at 18 and 19, values
    // at 20 and 21, out-tangents after them. The offset (3 * 3 + 1) * 2 = 20 picks the values.
    for (size_t k = 0; k < keys; ++k) {
      // A cubic-spline key is in-tangent, value, out-tangent: only the value is kept.
      const size_t from = (cubic ? 3 * k + 1 : k) * width;
      std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(from), width, out.values.begin() + static_cast<std::ptrdiff_t>(k * width));
      float* v = &out.values[k * width];
      // The same mirroring as for the nodes, so that animated and resting poses agree. Rotations
      // keep the file's x, y, z, w order here, which puts y and z at 1 and 2. Scales and weights
      // are unaffected.
      if (out.path == ChannelPath::Translation) v[0] = -v[0];
      if (out.path == ChannelPath::Rotation) {
        v[1] = -v[1];
        v[2] = -v[2];
      }
    }
    out.node = c.target_node;
    used = true;
    return true;
  }

  // Always returns false, so that a step can set its message and leave in one return statement.
  static bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
  }

  const tinygltf::Model& g_;
  Model& out_;
  AccessorReader read_;
};

// Leading blanks and line breaks go first, so that text starting with an empty line still yields
// its first real line. Text made only of whitespace comes back empty.
std::string FirstLine(std::string text) {
  text.erase(0, text.find_first_not_of(" \n\r\t"));
  if (auto end = text.find_first_of("\r\n"); end != std::string::npos) text.resize(end);
  return text;
}

// The parser hands every embedded picture here; it comes back as four 8-bit channels.
bool DecodeEmbeddedPicture(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                           const unsigned char* bytes, int size, void*) {
  PixelImage picture;
  std::string error;
  if (size < 0 || !DecodePicture(bytes, static_cast<size_t>(size), picture, error)) {
    if (err) *err += "image " + std::to_string(index) + " is " + error + "\n";
    return false;
  }
  // These fields must describe the decoded pixels exactly: Images() copies a picture only if it
  // has four channels and its byte count matches its size and bit depth.
  image->width = picture.width;
  image->height = picture.height;
  image->component = 4;
  image->bits = 8;
  image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
  image->image = std::move(picture.rgba);
  return true;
}

}  // namespace

// Returns null with `error` set on failure, and a model only after every import step has
// succeeded.
std::shared_ptr<Model> ImportGltf(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return nullptr;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  tinygltf::TinyGLTF parser;
  parser.SetImageLoader(&DecodeEmbeddedPicture, nullptr);
  tinygltf::Model gltf;
  std::string err, warn;
  // The file's folder, against which the parser resolves relative URIs of external buffers and
  // images.
  const std::string base = file.parent_path().string();
  // The format is told by the four bytes that open every binary glTF file, not by the file's
  // extension.
  const bool binary = bytes.size() >= 4 && bytes.compare(0, 4, "glTF") == 0;
  const bool parsed = binary ? parser.LoadBinaryFromMemory(&gltf, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                                           static_cast<unsigned int>(bytes.size()), base)
                             : parser.LoadASCIIFromString(&gltf, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()), base);
  if (!parsed) {
    error = err.empty() ? "is not a glTF 2.0 file" : "is not a usable glTF 2.0 file: " + FirstLine(err);
    return nullptr;
  }
  auto model = std::make_shared<Model>();
  model->source = file.string();
  if (!Importer(gltf, *model).Run(error)) return nullptr;
  return model;
}

}  // namespace wisp
