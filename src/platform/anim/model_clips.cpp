// Clips from the animations of a glTF model (see animation_clip.h).
#include "platform/anim/model_clips.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/model/model.h"
#include "platform/model/model_library.h"

namespace wisp {

namespace {

constexpr std::string_view kModelsFolder = "Models/";

// Whatever is not Step comes out as Linear.
KeyInterpolation InterpolationOf(ChannelInterpolation i) {
  return i == ChannelInterpolation::Step ? KeyInterpolation::Step : KeyInterpolation::Linear;
}

// Splits a channel's flat value array into one value per key. Key k starts at float k * width, so
// with width 3 key 2 reads floats 6 to 8; the array must hold width floats for every key time.
template <class V, class Make>
KeyChannel<V> KeysOf(const ModelChannel& c, size_t width, Make make) {
  KeyChannel<V> keys;
  keys.times = c.times;
  keys.values.reserve(c.times.size());
  for (size_t k = 0; k < c.times.size(); ++k) keys.values.push_back(make(&c.values[k * width]));
  return keys;
}

// A channel drives one property, so the track it makes has just one of position, scale, rotation
// or weights filled. A node with two animated properties gives two tracks for the same part.
PartTrack TrackOf(const Model& model, const ModelChannel& c) {
  PartTrack track;
  track.part = model.NodePath(c.node);
  track.interpolation = InterpolationOf(c.interpolation);
  const auto vec3 = [](const float* v) { return Vec3(v[0], v[1], v[2]); };
  switch (c.path) {
    case ChannelPath::Translation: track.position = KeysOf<Vec3>(c, 3, vec3); break;
    case ChannelPath::Scale: track.scale = KeysOf<Vec3>(c, 3, vec3); break;
    case ChannelPath::Rotation:
      // glTF stores a quaternion as x, y, z, w, while this constructor takes w first, hence v[3]
      // in front.
      track.rotation = KeysOf<Quat>(c, 4, [](const float* v) { return glm::normalize(Quat(v[3], v[0], v[1], v[2])); });
      break;
    case ChannelPath::Weights: {
      // The weights per key follow from the sizes: 12 values over 4 keys give 3. A channel without
      // keys gets 0 instead of a division by zero.
      const size_t width = c.times.empty() ? 0 : c.values.size() / c.times.size();
      track.weights = KeysOf<std::vector<float>>(c, width, [width](const float* v) { return std::vector<float>(v, v + width); });
      break;
    }
  }
  return track;
}

}  // namespace

std::map<std::string, std::shared_ptr<const AnimationClipSet>, std::less<>>& ModelClips() {
  static std::map<std::string, std::shared_ptr<const AnimationClipSet>, std::less<>> clips;
  return clips;
}

std::shared_ptr<AnimationClipSet> AnimationClipSet::FromModel(const Model& model) {
  auto set = std::make_shared<AnimationClipSet>();
  for (const ModelAnimation& a : model.animations) {
    AnimationClip clip;
    clip.name = a.name;
    float last = 0;
    for (const ModelChannel& c : a.channels) {
      clip.tracks.push_back(TrackOf(model, c));
      // The latest final key of the channels sets the length: channels ending at 0.5 and 1.25
      // seconds make a clip of 1.25. This counts on key times in ascending order.
      last = std::max(last, c.times.back());
    }
    clip.length = std::max(last, 1.0f / 60);  // a clip of one pose still lasts a frame
    set->clips_.emplace(clip.name, std::move(clip));
  }
  return set;
}

std::shared_ptr<const AnimationClipSet> AnimationClipSet::LoadFromModel(std::string_view path) {
  auto& cache = ModelClips();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::shared_ptr<const AnimationClipSet> set;
  if (!path.starts_with(kModelsFolder)) {
    Log::Error("clips \"" + std::string(path) + "\": a model's clips are named by its path under content/ (\"Models/" +
               std::string(path) + "\")");
  } else if (auto model = ModelLibrary::Load(path.substr(kModelsFolder.size()))) {
    set = FromModel(*model);
  }
  // A null result is kept too, so a path that failed is not tried again while its entry stays in
  // the map.
  cache.emplace(std::string(path), set);
  return set;
}

}  // namespace wisp
