// A game object: name, tag, layer, active flag, a transform and an ordered list of components.
// Objects live in a scene and are owned by the scene manager; everything else holds them through
// Ref<Object>. Destroy() is deferred to the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/type_of.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

namespace wisp {

class Component;
class Scene;
class TypeInfo;

class Object final : public Handled {
 public:
  ~Object() override;

  // Creates an active object at the root of the active scene (or of `scene`).
  static Object& Create(std::string name, Scene* scene = nullptr);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const;
  bool destroyRequested() const { return destroyRequested_; }

  // Components.
  template <class T>
  T& AddComponent();
  Component& AddComponent(const TypeInfo& type);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  Component* GetComponent(const TypeInfo& type) const;

  // Bumped whenever a component joins or leaves any object: what was read from objects'
  // component lists still holds while it reads the same.
  static uint64_t componentChanges();
  // componentChanges() when a component last joined or left this object.
  uint64_t componentsChangedAt() const { return componentsChangedAt_; }
  // Bumped whenever any object's layer changes.
  static uint64_t layerChanges();

 private:
  friend class SceneManager;
  friend class Component;
  friend class Transform;
  explicit Object(std::string name);
  Component& Attach(std::unique_ptr<Component> c, const TypeInfo* type);
  void NoteComponentsChanged();
  void RefreshActiveInHierarchy(bool parentActive);
  template <class T, class F>
  void VisitChildren(bool includeInactive, F&& f) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  uint64_t componentsChangedAt_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // true once activated under active parents
  bool destroyRequested_ = false;
  bool awoken_ = false;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;  // set on root objects; children use their root's
  size_t slot_ = 0;         // index in the scene manager's object list
};

// Requests destruction of an object (with its children) or a component at the end of the frame.
void Destroy(Object& object);
void Destroy(Component& component);
// Moves a root object into the scene that survives scene loads.
void DontDestroyOnLoad(Object& object);

}  // namespace wisp

#include "platform/scene/component.h"

namespace wisp {

template <class T>
T& Object::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
  return static_cast<T&>(Attach(std::make_unique<T>(), TypeOf<T>::info));
}

template <class T>
T* Object::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T, class F>
void Object::VisitChildren(bool includeInactive, F&& f) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()))
      if (!f(t)) return;
  for (Transform* child : transform_.children())
    child->gameObject().VisitChildren<T>(includeInactive, f);
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitChildren<T>(includeInactive, [&](T* t) {
    if (!found) found = t;
    return false;
  });
  return found;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitChildren<T>(includeInactive, [&](T* t) {
    out.push_back(t);
    return true;
  });
  return out;
}

template <class T>
T* Object::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace wisp

namespace wisp {
template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
}  // namespace wisp
