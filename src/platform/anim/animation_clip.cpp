/*
 * Turns clip files into keyframe tracks and reads values from them at a given time. Load sends
 * model paths to the model reader and other paths to the shared file cache, which parses with
 * ClipReader. ClipReader reports problems as messages and drops only what it cannot use, while its
 * checks on key lists ensure what Sample relies on: at least one key and increasing times.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>

#include "platform/anim/model_clips.h"
#include "platform/anim/parsed_files.h"
#include "platform/model/model_library.h"

namespace wisp {

namespace {

ParsedFiles<AnimationClipSet>& ClipFiles() {
  // Built on first use and shared by Load, CheckFile and ClearCache, so they work on the same
  // cache.
  static ParsedFiles<AnimationClipSet> files("Animations", "animation clips", &AnimationClipSet::Parse);
  return files;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The key at or before `time` and how far `time` lies towards the next one (0..1).
template <class V>
std::pair<size_t, float> Locate(const KeyChannel<V>& c, float time) {
  // The channel must have a key, as front() of an empty list is undefined. The two early returns
  // also keep `next` between 1 and the last index below.
  if (time <= c.times.front()) return {0, 0.0f};
  if (time >= c.times.back()) return {c.times.size() - 1, 0.0f};
  // With keys at 0, 0.5 and 1, time 0.6 finds next = 2 and at = 1, so the fraction is 0.1 / 0.5 =
  // 0.2.
  const size_t next = static_cast<size_t>(std::upper_bound(c.times.begin(), c.times.end(), time) - c.times.begin());
  const size_t at = next - 1;
  const float span = c.times[next] - c.times[at];
  return {at, span > 0 ? (time - c.times[at]) / span : 0.0f};
}

}  // namespace

Vec3 Sample(const KeyChannel<Vec3>& c, KeyInterpolation interpolation, float time) {
  const auto [at, f] = Locate(c, time);
  // A fraction of 0 must return here: `at` may be the last key, and then at + 1 would lie past the
  // end.
  if (f == 0 || interpolation == KeyInterpolation::Step) return c.values[at];
  return glm::mix(c.values[at], c.values[at + 1], f);
}

Quat Sample(const KeyChannel<Quat>& c, KeyInterpolation interpolation, float time) {
  const auto [at, f] = Locate(c, time);
  if (f == 0 || interpolation == KeyInterpolation::Step) return c.values[at];
  // slerp takes the shorter way round: two keys 270 degrees apart turn 90 degrees the other way. A
  // longer turn needs keys in between.
  return glm::slerp(c.values[at], c.values[at + 1], f);
}

void Sample(const KeyChannel<std::vector<float>>& c, KeyInterpolation interpolation, float time, std::vector<float>& out) {
  const auto [at, f] = Locate(c, time);
  out = c.values[at];
  if (f == 0 || interpolation == KeyInterpolation::Step) return;
  const std::vector<float>& next = c.values[at + 1];
  // If the next key has fewer weights, the extra ones keep this key's value. Halfway from 0.2 to
  // 0.6 gives 0.2 + 0.4 * 0.5 = 0.4.
  for (size_t i = 0; i < out.size() && i < next.size(); ++i) out[i] += (next[i] - out[i]) * f;
}

// Reads one clip file, collecting a message per problem.
class ClipReader {
 public:
  // Source and errors are held by reference, so they must outlive the reader; Parse uses it as a
  // temporary within one statement.
  ClipReader(AnimationClipSet& out, const std::string& source, std::vector<std::string>& errors)
      : set_(out), source_(source), errors_(errors) {}

  void Read(const Json& doc) {
    const auto clips = doc.is_object() ? doc.find("clips") : doc.end();
    if (!doc.is_object() || clips == doc.end() || !clips->is_object()) {
      Error("", "a clip file must be an object with \"clips\"");
      return;
    }
    for (const auto& [name, clip] : clips->items()) ReadClip(name, clip);
  }

 private:
  void Error(const std::string& where, const std::string& message) {
    errors_.push_back(source_ + ": " + (where.empty() ? "" : where + ": ") + message);
  }

  // A bad length or track list drops the whole clip, but a bad track drops only itself, so a clip
  // may be stored with fewer tracks than its file lists, or with none.
  void ReadClip(const std::string& name, const Json& j) {
    const std::string where = "clip " + Quoted(name);
    AnimationClip clip;
    clip.name = name;
    if (!j.is_object()) return Error(where, "must be an object with \"length\" and \"tracks\"");
    // Unknown keys are reported without rejecting the clip; "comment" is accepted and ignored.
    for (const auto& [key, value] : j.items())
      if (key != "length" && key != "tracks" && key != "comment") Error(where, "unknown key " + Quoted(key));
    if (auto l = j.find("length"); l != j.end() && l->is_number() && l->get<float>() > 0) clip.length = l->get<float>();
    else return Error(where, "\"length\" must be a number of seconds more than 0");
    const auto tracks = j.find("tracks");
    if (tracks == j.end() || !tracks->is_array()) return Error(where, "needs a list of \"tracks\"");
    int index = 0;
    for (const Json& t : *tracks) {
      PartTrack track;
      // The index is raised before use, so messages count tracks from 1, rejected ones included.
      if (ReadTrack(t, where + ", track " + std::to_string(++index), track)) clip.tracks.push_back(std::move(track));
    }
    set_.clips_.emplace(name, std::move(clip));
  }

  // `where` is taken by value because the part name is appended to it for the later messages.
  bool ReadTrack(const Json& t, std::string where, PartTrack& track) {
    if (!t.is_object() || !t.contains("part") || !t["part"].is_string()) {
      Error(where, "needs the \"part\" it moves");
      return false;
    }
    track.part = t["part"].get<std::string>();
    where += " (" + track.part + ")";
    for (const auto& [key, value] : t.items())
      if (key != "part" && key != "position" && key != "rotation" && key != "scale" && key != "interpolation" &&
          key != "comment")
        Error(where, "unknown key " + Quoted(key));
    // A wrong value is reported but does not reject the track, which stays linear.
    if (auto i = t.find("interpolation"); i != t.end()) {
      if (*i == "linear") track.interpolation = KeyInterpolation::Linear;
      else if (*i == "step") track.interpolation = KeyInterpolation::Step;
      else Error(where, "\"interpolation\" must be \"linear\" or \"step\"");
    }
    bool ok = ReadChannel(t, "position", where, track.position, [](const Vec3& v) { return v; });
    // ReadChannel stands left of && so that it runs even after an earlier channel failed, and one
    // pass reports the problems of all three.
    ok = ReadChannel(t, "rotation", where, track.rotation, [](const Vec3& v) { return EulerToQuat(v); }) && ok;
    ok = ReadChannel(t, "scale", where, track.scale, [](const Vec3& v) { return v; }) && ok;
    if (ok && track.position.empty() && track.rotation.empty() && track.scale.empty()) {
      Error(where, "animates nothing: give \"position\", \"rotation\" or \"scale\" keys");
      return false;
    }
    return ok;
  }

  template <class V, class Convert>
  bool ReadChannel(const Json& t, const char* key, const std::string& where, KeyChannel<V>& out, Convert convert) {
    const auto keys = t.find(key);
    // An absent channel is fine and stays empty; a channel that is present but has no keys is an
    // error.
    if (keys == t.end()) return true;
    const std::string what = where + ", " + key;
    if (!keys->is_array() || keys->empty()) {
      Error(what, "must be a list of [time, [x, y, z]] keys");
      return false;
    }
    for (const Json& k : *keys) {
      const bool shaped = k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_array() && k[1].size() == 3 &&
                          std::all_of(k[1].begin(), k[1].end(), [](const Json& n) { return n.is_number(); });
      if (!shaped) {
        Error(what, "each key must be [time, [x, y, z]]");
        return false;
      }
      const float time = k[0].get<float>();
      // Equal times are refused too: keys at 0, 0.5, 0.5 fail at the third. The first bad key ends
      // the channel, and ReadTrack then rejects the whole track.
      if (!out.times.empty() && time <= out.times.back()) {
        Error(what, "key times must increase");
        return false;
      }
      out.times.push_back(time);
      out.values.push_back(convert(Vec3(k[1][0].get<float>(), k[1][1].get<float>(), k[1][2].get<float>())));
    }
    return true;
  }

  AnimationClipSet& set_;
  const std::string& source_;
  std::vector<std::string>& errors_;
};

// The pointer leads into this set, so the caller must keep the set alive while using the clip.
const AnimationClip* AnimationClipSet::Find(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

// Returns a set even when the document has the wrong shape; it is then empty and the reason is in
// `errors`.
std::shared_ptr<AnimationClipSet> AnimationClipSet::Parse(const Json& json, const std::string& source,
                                                          std::vector<std::string>& errors) {
  auto set = std::make_shared<AnimationClipSet>();
  ClipReader(*set, source, errors).Read(json);
  return set;
}

std::vector<std::string> AnimationClipSet::CheckFile(const std::filesystem::path& file) {
  return ClipFiles().Check(file);
}

std::shared_ptr<const AnimationClipSet> AnimationClipSet::Load(std::string_view path) {
  if (ModelLibrary::IsModelPath(path)) return LoadFromModel(path);
  return ClipFiles().Load(path);
}

// Load draws on two caches, so both are emptied. A set that a caller still holds lives on through
// its shared_ptr.
void AnimationClipSet::ClearCache() {
  ClipFiles().Clear();
  ModelClips().clear();
}

}  // namespace wisp
