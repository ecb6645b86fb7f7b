/*
 * Bends a chain of ancestors so that its last bone, this object, reaches for a target. Init
 * collects the bones and records the rest pose: lengths, directions and rotations. LateUpdate then
 * calls Solve, which works on a copy of the positions and writes the pose back at the end.
 */
#include "props/ik_arm.h"

#include "platform/log/log.h"
#include "platform/math/rotation.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

namespace {
// `from` + `length` along the direction from `from` to `towards` (along `fallback` when they meet).
Vec3 Along(const Vec3& from, const Vec3& towards, float length, const Vec3& fallback) {
  const Vec3 d = towards - from;
  const float l = glm::length(d);
  return from + (l > 1e-6f ? d / l : fallback) * length;
}
}  // namespace

void IKArm::Start() { Init(); }

void IKArm::Init() {
  // A filled list fixes the count, though its entries are replaced; ArmLength counts only when the
  // list is empty.
  const int n = Bones.empty() ? ArmLength : chainSize();
  Bones.assign(n, Ref<Object>());
  Transform* bone = &transform();
  for (int i = n - 1; i >= 0; --i) {
    if (!bone) {
      Log::Warning("IKArm on \"" + gameObject().name() + "\": the hierarchy above it is shorter than " +
                   std::to_string(n) + " bones; the chain has " + std::to_string(n - 1 - i));
      // Drops the unfilled front slots: asking for 4 bones with only 2 objects stops at i = 1 and
      // keeps the last 2.
      Bones.erase(Bones.begin(), Bones.begin() + i + 1);
      break;
    }
    Bones[i] = &bone->gameObject();
    bone = bone->parent();
  }
  const int size = chainSize();
  ArmLength = size;
  BoneLengths.assign(size, 0);
  StartDirections.assign(size, Vec3(0));
  StartRotations.assign(size, Quat(1, 0, 0, 0));
  Positions.assign(size, Vec3(0));
  FullLength = 0;
  const Object* goal = target.get();
  for (int i = 0; i < size; ++i) {
    const Transform& t = Bones[i]->transform();
    StartRotations[i] = t.rotation();
    if (i + 1 < size) {
      StartDirections[i] = Bones[i + 1]->transform().position() - t.position();
      BoneLengths[i] = glm::length(StartDirections[i]);
      FullLength += BoneLengths[i];
    } else if (goal) {
      StartDirections[i] = goal->transform().position() - t.position();
    }
  }
  TargetStartRotation = goal ? goal->transform().rotation() : Quat(1, 0, 0, 0);
}

void IKArm::LateUpdate() {
  // Changing the size of Bones rebuilds the chain and takes the current pose as the new rest pose.
  if (ArmLength != chainSize()) Init();
  if (target && chainSize() > 1) Solve();
}

void IKArm::Solve() {
  const int n = chainSize();
  for (int i = 0; i < n; ++i) {
    if (!Bones[i]) return;  // a bone went away: nothing sensible to bend
    Positions[i] = Bones[i]->transform().position();
  }
  const Transform& goal = target->transform();
  const Vec3 aim = goal.position();
  auto fallback = [this](int i) { return glm::length(StartDirections[i]) > 1e-6f ? glm::normalize(StartDirections[i]) : kUp; };

  Positions[n - 1] = aim;
  // Backward pass from the target. It stops at 1 to keep the root in place; the fallback is
  // negated because rest directions point towards the tip.
  for (int i = n - 2; i >= 1; --i) Positions[i] = Along(Positions[i + 1], Positions[i], BoneLengths[i], -fallback(i));
  // Out of reach, so the chain is laid straight: with length 3 and a target 5 away, the tip stops
  // 3 along the line.
  if (glm::length(aim - Positions[0]) >= FullLength)
    for (int i = 1; i < n; ++i) Positions[i] = Along(Positions[i - 1], aim, BoneLengths[i - 1], fallback(i - 1));
  // Forward pass from the root restores each bone length, so the tip may end slightly off the
  // target.
  for (int i = 1; i < n; ++i) Positions[i] = Along(Positions[i - 1], Positions[i], BoneLengths[i - 1], fallback(i - 1));

  // Runs from root to tip, because moving a parent carries its children along; each child is then
  // placed afterwards.
  for (int i = 0; i < n; ++i) {
    Transform& bone = Bones[i]->transform();
    // The turn is measured from the rest direction and applied to the rest rotation, so errors
    // don't build up over frames.
    if (i + 1 < n) bone.SetRotation(FromToRotation(StartDirections[i], Positions[i + 1] - Positions[i]) * StartRotations[i]);
    else bone.SetRotation(goal.rotation() * glm::inverse(TargetStartRotation) * StartRotations[i]);
    bone.SetPosition(Positions[i]);
  }
}

WISP_COMPONENT(IKArm, Component) {
  t.Field("ArmLength", &IKArm::ArmLength);
  t.Field("target", &IKArm::target);
  t.Field("Bones", &IKArm::Bones);
}

}  // namespace wisp
