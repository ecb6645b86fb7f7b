// Animation clips: keyframe tracks that move the named parts of a model built from parts. A clip
// file lives under content/Animations/<path>.json and holds the clips of one model:
//
//   {"clips": {
//     "Walking": {"length": 1.0, "tracks": [
//       {"part": "Rig/Hips/Shoulder L", "rotation": [[0, [30, 0, 0]], [0.5, [-30, 0, 0]], [1, [30, 0, 0]]]},
//       {"part": "Rig/Hips", "position": [[0, [0, 0.8, 0]], [0.25, [0, 0.84, 0]]], "interpolation": "step"}
//     ]}
//   }}
//
// A track names a part by its path below the animator's object and animates one or more of its
// local "position", "rotation" (Euler degrees, z then x then y) and "scale", each a list of
// [time in seconds, value] keys in increasing time. "interpolation" is "linear" (default:
// positions and scales lerp, rotations slerp) or "step" (a key's value holds until the next).
// Before the first key a channel reads the first value, after the last the last value. A
// part that a clip does not animate stays in its resting pose while that clip plays.
//
// Clips of a glTF model: a path ending in ".glb" or ".gltf" names a model file by its path under
// content/, in Models/ ("Models/Face.glb"; the same file a ModelRenderer names as "Face.glb").
// Each animation of the file is a clip of its name, as long as its latest key; each channel is
// a track of its own whose part is the node's path below the model's root object
// ("Armature/Hips/Head"), with the channel's own key times. LINEAR and STEP keys are read as
// they are; CUBICSPLINE keys by their values, played linearly (the tangents are dropped). A
// channel of morph "weights" sets the blend shape weights (×100) of the BlendShapeTarget on
// the node or above it (the ModelRenderer of the model).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/types.h"
#include "platform/reflect/json.h"

namespace wisp {

enum class KeyInterpolation { Linear, Step };

template <class V>
struct KeyChannel {
  std::vector<float> times;  // seconds, increasing
  std::vector<V> values;
  bool empty() const { return times.empty(); }
};

struct PartTrack {
  std::string part;  // path below the animator's object ("Rig/Hips/Head")
  KeyInterpolation interpolation = KeyInterpolation::Linear;
  KeyChannel<Vec3> position;
  KeyChannel<Quat> rotation;
  KeyChannel<Vec3> scale;
  KeyChannel<std::vector<float>> weights;  // morph weights 0..1, from glTF models only
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  std::vector<PartTrack> tracks;
};

Vec3 Sample(const KeyChannel<Vec3>& channel, KeyInterpolation interpolation, float time);
Quat Sample(const KeyChannel<Quat>& channel, KeyInterpolation interpolation, float time);
// Into `out` (resized to the key's width).
void Sample(const KeyChannel<std::vector<float>>& channel, KeyInterpolation interpolation, float time,
            std::vector<float>& out);

struct Model;

class AnimationClipSet {
 public:
  // The clips at a path under content/Animations, or of a model ("Models/Face.glb"), read once and
  // kept; null (with one log line) when the file is missing or unreadable. Problems inside a readable file are one line each,
  // naming the file, clip and track; the rest of the clips are used.
  static std::shared_ptr<const AnimationClipSet> Load(std::string_view path);
  static std::shared_ptr<AnimationClipSet> Parse(const Json& json, const std::string& source,
                                                 std::vector<std::string>& errors);
  // The clips of a glTF model's animations.
  static std::shared_ptr<AnimationClipSet> FromModel(const Model& model);
  static std::vector<std::string> CheckFile(const std::filesystem::path& file);
  static void ClearCache();

  const AnimationClip* Find(std::string_view name) const;
  const std::map<std::string, AnimationClip, std::less<>>& clips() const { return clips_; }

 private:
  friend class ClipReader;
  static std::shared_ptr<const AnimationClipSet> LoadFromModel(std::string_view path);
  std::map<std::string, AnimationClip, std::less<>> clips_;
};

}  // namespace wisp
