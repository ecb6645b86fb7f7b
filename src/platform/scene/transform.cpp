/*
 * Derives world placement on demand by walking up the parent chain: a transform stores its local
 * position, rotation and scale, and the world getters combine them with the parent's result. World
 * setters go the other way, converting into the parent's space and handing over to the local
 * setters, which store the value and stamp the transform. Since no world value is cached, moving a
 * parent needs no pass over its children.
 */
#include "platform/scene/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace wisp {

namespace {
uint64_t g_changeCounter = 0;
}

// The counter is shared by all transforms, so a new stamp exceeds every earlier one and version(),
// the maximum over the chain, rises. A child stamped 5 under a parent stamped 7 reads 7; once the
// child changes it reads at least 8.
void Transform::MarkChanged() { localVersion_ = ++g_changeCounter; }

uint64_t Transform::changeCount() { return g_changeCounter; }

Vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  MarkChanged();
}
void Transform::SetLocalRotation(const Quat& q) {
  // Kept at unit length, because rotating a vector by a quaternion assumes it and repeated Rotate
  // calls would otherwise let rounding errors build up.
  localRotation_ = glm::normalize(q);
  MarkChanged();
}
void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkChanged();
}
void Transform::SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

Vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }

// Multiplies per axis and ignores rotations, so the skew of a rotated child under an unevenly
// scaled parent shows in localToWorldMatrix() but not here.
Vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vec3& world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quat& world) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

void Transform::SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

void Transform::SetPositionAndRotation(const Vec3& world, const Quat& rot) {
  SetPosition(world);
  SetRotation(rot);
}

Mat4 Transform::localToWorldMatrix() const {
  Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::TransformPoint(const Vec3& local) const {
  Vec3 p = localRotation_ * (localScale_ * local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint from the outside in: ancestors first, then this position, rotation and
// scale. It divides by the scale, so no component may be zero.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec3 unrotated = glm::inverse(localRotation_) * (p - localPosition_);
  return unrotated / localScale_;
}

Vec3 Transform::TransformDirection(const Vec3& local) const { return rotation() * local; }

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
  const Quat q = EulerToQuat(eulerDegrees);
  // The side of the product picks the axes: on the left q turns about the world axes, on the right
  // about the transform's own.
  if (worldSpace)
    SetRotation(q * rotation());
  else
    SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
  const Vec3 dir = worldTarget - position();
  if (glm::dot(dir, dir) < 1e-12f) return;
  // Forward is +z: the rotation that takes +z to `dir` with `worldUp` kept up.
  const Vec3 f = glm::normalize(dir);
  Vec3 r = glm::cross(worldUp, f);
  // The cross product vanishes when the up vector is parallel to the view direction. kUp is tried
  // next, and kRight serves when looking straight along kUp.
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(kUp, f);
  if (glm::dot(r, r) < 1e-12f) r = kRight;
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// Starts at this transform, so it counts as its own child; SetParent relies on that to refuse a
// transform as its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();

  SceneManager& sm = SceneManager::Get();
  // Read before the links change, so that an object detached from its parent becomes a root of the
  // scene it was in.
  Scene* scene = owner_.scene();
  if (parent_) {
    std::erase(parent_->children_, this);
  } else {
    sm.RemoveRoot(owner_);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    owner_.scene_ = nullptr;
  } else {
    sm.AddRoot(scene ? *scene : sm.activeScene(), owner_);
  }

  // Runs after relinking because the setters convert through the new parent. A world scale of 2
  // under a parent scale of 4 becomes a local scale of 0.5.
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1);
    SetLocalScale(worldScale / parentScale);
  }
  MarkChanged();
  owner_.RefreshActiveInHierarchy(parent_ ? parent_->owner_.activeInHierarchy() : true);
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : std::vector<Transform*>{};
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  // Removed before clamping, so the index counts positions among the other siblings: moving A to 2
  // in A, B, C leaves B, C, then gives B, C, A.
  std::erase(list, this);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

// An empty path yields this transform. Among siblings with equal names the first wins, and the
// search doesn't go back to try the others if the rest of the path fails below it.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->owner_.name() == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

}  // namespace wisp
