// The inverse-kinematics pass: goals set by the object's components from OnAnimatorIK, kept for
// the renderer, and a head turn towards the look-at position applied to a descendant named "Head".
#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/scene/object.h"

namespace wisp {

namespace {

Transform* FindDescendant(const Transform& t, std::string_view name) {
  for (Transform* child : t.children())
    if (child->gameObject().name() == name) return child;
  for (Transform* child : t.children())
    if (Transform* found = FindDescendant(*child, name)) return found;
  return nullptr;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
  ik_.lookAt.weight = Clamp01(weight);
  ik_.lookAt.bodyWeight = Clamp01(bodyWeight);
  ik_.lookAt.headWeight = Clamp01(headWeight);
  ik_.lookAt.eyesWeight = Clamp01(eyesWeight);
  ik_.lookAt.clampWeight = Clamp01(clampWeight);
}

void Animator::SetLookAtPosition(const Vec3& world) { ik_.lookAt.position = world; }

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  ik_.limbs[Index(goal)].positionWeight = Clamp01(weight);
}
void Animator::SetIKPosition(AvatarIKGoal goal, const Vec3& world) { ik_.limbs[Index(goal)].position = world; }
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  ik_.limbs[Index(goal)].rotationWeight = Clamp01(weight);
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quat& world) { ik_.limbs[Index(goal)].rotation = world; }

void Animator::RunIKPass() {
  ik_.lookAt.weight = 0;
  for (AnimatorIKGoals::Limb& limb : ik_.limbs) limb.positionWeight = limb.rotationWeight = 0;
  Object& o = gameObject();
  const size_t count = o.components().size();  // components added by a receiver wait a frame
  for (size_t i = 0; i < count && i < o.components().size(); ++i) {
    Component& c = *o.components()[i];
    if (c.isActiveAndEnabled()) c.OnAnimatorIK(0);
  }
  ApplyHeadLook();
}

Transform* Animator::FindHead() {
  if (!head_)
    if (Transform* t = FindDescendant(transform(), "Head")) head_ = Ref<Object>(&t->gameObject());
  return head_ ? &head_->transform() : nullptr;
}

// Turns the head from its resting pose towards the look-at position, by the look-at weight, and
// no further from the rest direction than the clamp weight allows (180° at 0, none at 1).
void Animator::ApplyHeadLook() {
  const float w = ik_.lookAt.weight * ik_.lookAt.headWeight;
  if (w <= 0) {
    if (headTurned_ && head_) head_->transform().SetLocalRotation(headRest_);
    headTurned_ = false;
    return;
  }
  Transform* head = FindHead();
  if (!head) return;
  // A clip that moves the head gives it a fresh pose every frame: the look starts from that.
  const bool posed = std::any_of(parts_.begin(), parts_.end(), [head](const PosedPart& p) { return p.part.get() == &head->gameObject(); });
  if (!headTurned_ || posed) headRest_ = head->localRotation();
  headTurned_ = true;
  head->SetLocalRotation(headRest_);
  const Vec3 to = ik_.lookAt.position - head->position();
  if (glm::dot(to, to) < 1e-10f) return;
  const Quat rest = head->rotation();
  const float angle = glm::degrees(std::acos(std::clamp(glm::dot(rest * kForward, glm::normalize(to)), -1.0f, 1.0f)));
  const float maxAngle = 180.0f * (1.0f - ik_.lookAt.clampWeight);
  const float reach = angle > maxAngle ? maxAngle / angle : 1.0f;
  head->LookAt(ik_.lookAt.position);
  const Quat aim = head->rotation();
  head->SetRotation(glm::slerp(rest, aim, w * reach));
}

}  // namespace wisp
