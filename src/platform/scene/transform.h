// The placement of an object: local position, rotation and scale under an optional parent, with
// world-space accessors. Children are kept in order; re-parenting keeps the world placement
// unless told otherwise.
#pragma once

#include <string_view>
#include <vector>

#include "platform/math/types.h"

namespace wisp {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}

  Object& gameObject() const { return owner_; }

  // Local placement, relative to the parent.
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  Vec3 localEulerAngles() const;
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  void SetLocalEulerAngles(const Vec3& degrees);

  // World placement.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const;
  Vec3 lossyScale() const;
  void SetPosition(const Vec3& world);
  void SetRotation(const Quat& world);
  void SetEulerAngles(const Vec3& degrees);
  void SetPositionAndRotation(const Vec3& world, const Quat& rotation);

  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const;
  Vec3 InverseTransformDirection(const Vec3& world) const;

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  void Translate(const Vec3& delta, bool worldSpace = false);
  void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
  void LookAt(const Vec3& worldTarget, const Vec3& worldUp = kUp);

  // Hierarchy.
  Transform* parent() const { return parent_; }
  Transform& root();
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const { return *children_[index]; }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // A child by name, or a path of names separated by '/'; null when missing.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

  // Bumped on every change of this transform or of an ancestor; cheap change detection for
  // systems that mirror world placements (physics, rendering).
  uint64_t version() const {
    uint64_t v = localVersion_;
    for (const Transform* p = parent_; p; p = p->parent_) v = v > p->localVersion_ ? v : p->localVersion_;
    return v;
  }
  // Bumped on every change of any transform: nothing moved while it reads the same.
  static uint64_t changeCount();

 private:
  friend class Object;
  friend class SceneManager;
  void MarkChanged();

  Object& owner_;
  // What position() reads of a root, together at the front (next to the object's active flag).
  Transform* parent_ = nullptr;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  uint64_t localVersion_ = 0;
  std::vector<Transform*> children_;
};

}  // namespace wisp
