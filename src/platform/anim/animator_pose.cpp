// The pose pass of an animator: the current state's clip sampled at the state's time and written
// to the parts it moves, blended from the previous state's clip while a transition cross-fades.
// Parts are found by path below the animator's object the first time a controller with clips
// plays; their local pose at that moment is their rest, which a clip that does not move them
// returns them to.
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/render/blend_shape_target.h"
#include "platform/scene/object.h"

namespace wisp {

namespace {

// Where a state's clip is at the state's normalized time.
float ClipTime(const AnimatorStateDef& s, float normalizedTime) {
  const float n = s.loop ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0f, 1.0f);
  return n * s.clip->length;
}

std::string Describe(const Animator& a) { return "Animator on \"" + a.gameObject().name() + "\""; }

}  // namespace

void Animator::BindParts() {
  boundTo_ = controller_.get();
  for (PosedPart& p : parts_)  // parts of an earlier controller go back to rest
    if (Object* o = p.part.get()) {
      o->transform().SetLocalPosition(p.rest.position);
      o->transform().SetLocalRotation(p.rest.rotation);
      o->transform().SetLocalScale(p.rest.scale);
    }
  parts_.clear();
  trackParts_.assign(controller_->states().size(), {});
  std::map<std::string, int, std::less<>> byPath;
  for (size_t si = 0; si < controller_->states().size(); ++si) {
    const AnimationClip* clip = controller_->states()[si].clip;
    if (!clip) continue;
    for (const PartTrack& track : clip->tracks) {
      auto found = byPath.find(track.part);
      if (found == byPath.end()) {
        int index = -1;
        if (transform().children().empty()) {
          // An animator with no model below it plays its states only.
        } else if (Transform* t = transform().Find(track.part)) {
          index = static_cast<int>(parts_.size());
          parts_.push_back({Ref<Object>(&t->gameObject()), {t->localPosition(), t->localRotation(), t->localScale()}});
        } else {
          Log::Warning(Describe(*this) + ": clip \"" + clip->name + "\" moves \"" + track.part +
                       "\", which is not below this object");
        }
        found = byPath.emplace(track.part, index).first;
      }
      trackParts_[si].push_back(found->second);
    }
  }
  pose_.resize(parts_.size());
  fadePose_.resize(parts_.size());
}

void Animator::BeginCrossFade(int fromState, float fromTime, float duration) {
  fadeFrom_ = duration > 0 && fromState >= 0 ? fromState : -1;
  fadeFromTime_ = fromTime;
  fadeElapsed_ = 0;
  fadeDuration_ = duration;
}

void Animator::ApplyPose(float deltaTime) {
  if (!controller_->clips()) return;
  if (boundTo_ != controller_.get()) BindParts();
  if (parts_.empty()) return;
  auto sample = [this](int state, float normalizedTime, std::vector<PartPose>& pose) {
    for (size_t i = 0; i < parts_.size(); ++i) pose[i] = parts_[i].rest;
    const AnimatorStateDef& s = controller_->states()[state];
    if (!s.clip) return;
    const float time = ClipTime(s, normalizedTime);
    const std::vector<int>& partOf = trackParts_[state];
    for (size_t k = 0; k < s.clip->tracks.size(); ++k) {
      if (partOf[k] < 0) continue;
      const PartTrack& track = s.clip->tracks[k];
      PartPose& p = pose[partOf[k]];
      if (!track.position.empty()) p.position = Sample(track.position, track.interpolation, time);
      if (!track.rotation.empty()) p.rotation = Sample(track.rotation, track.interpolation, time);
      if (!track.scale.empty()) p.scale = Sample(track.scale, track.interpolation, time);
    }
  };
  sample(state_, normalizedTime_, pose_);
  if (fadeFrom_ >= 0) {
    fadeElapsed_ += deltaTime;
    const float w = fadeDuration_ > 0 ? fadeElapsed_ / fadeDuration_ : 1.0f;
    if (w >= 1) {
      fadeFrom_ = -1;
    } else {
      const AnimatorStateDef& from = controller_->states()[fadeFrom_];
      fadeFromTime_ += std::max(speed, 0.0f) * from.speed * deltaTime / from.duration;
      sample(fadeFrom_, fadeFromTime_, fadePose_);
      for (size_t i = 0; i < parts_.size(); ++i) {
        pose_[i].position = glm::mix(fadePose_[i].position, pose_[i].position, w);
        pose_[i].rotation = glm::slerp(fadePose_[i].rotation, pose_[i].rotation, w);
        pose_[i].scale = glm::mix(fadePose_[i].scale, pose_[i].scale, w);
      }
    }
  }
  for (size_t i = 0; i < parts_.size(); ++i)
    if (Object* o = parts_[i].part.get()) {
      Transform& t = o->transform();
      t.SetLocalPosition(pose_[i].position);
      t.SetLocalRotation(pose_[i].rotation);
      t.SetLocalScale(pose_[i].scale);
    }
  ApplyWeights();
}

// Morph weight tracks set the blend shapes of the model their node belongs to (no cross-fade).
void Animator::ApplyWeights() {
  const AnimatorStateDef& s = controller_->states()[state_];
  if (!s.clip) return;
  const float time = ClipTime(s, normalizedTime_);
  for (size_t k = 0; k < s.clip->tracks.size(); ++k) {
    const PartTrack& track = s.clip->tracks[k];
    const int part = trackParts_[state_][k];
    if (track.weights.empty() || part < 0) continue;
    Object* o = parts_[part].part.get();
    BlendShapeTarget* target = o ? o->GetComponentInParent<BlendShapeTarget>() : nullptr;
    if (!target) continue;
    Sample(track.weights, track.interpolation, time, weights_);
    for (size_t i = 0; i < weights_.size(); ++i) target->SetBlendShapeWeight(static_cast<int>(i), weights_[i] * 100);
  }
}

}  // namespace wisp
