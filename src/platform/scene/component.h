// The base of every behaviour. The player loop calls the hooks at fixed moments of the frame;
// Awake runs when the component's object first becomes active (inside Instantiate for active
// objects), Start once before the first Update, OnDestroy when the object or component goes.
#pragma once

#include "platform/scene/handle.h"
#include "platform/time/sequence.h"

namespace wisp {

class Object;
class Transform;
class TypeInfo;
class Collider;
struct Collision;

// The player loop's passes over the live components, each in the order components were added.
enum class ComponentPass { FixedUpdate, Update, LateUpdate, kCount };

class Component : public Handled {
 public:
  Component() = default;
  ~Component() override;

  Object& gameObject() const { return *object_; }
  Transform& transform() const;
  const TypeInfo* type() const { return type_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Starts a timed sequence owned by this component: code before its first wait runs inside
  // this call; it stops when the object is deactivated or destroyed.
  void StartSequence(Sequence sequence);
  void StopAllSequences();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  // A joint on this object broke under `breakForce` newtons; the joint is destroyed afterwards.
  virtual void OnJointBreak(float /*breakForce*/) {}
  virtual void OnAnimatorIK(int /*layer*/) {}
  virtual void OnParticleCollision(Object& /*other*/) {}

 private:
  friend class Object;
  friend class SceneManager;
  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyRequested_ = false;
  size_t slot_ = 0;  // index in the scene manager's component list
  static constexpr uint32_t kNoPass = ~0u;
  // Index in each pass's list of the scene manager, when its type is in the pass.
  uint32_t passSlots_[static_cast<size_t>(ComponentPass::kCount)] = {kNoPass, kNoPass, kNoPass};
};

}  // namespace wisp
