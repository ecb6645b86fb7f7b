/*
 * Keeps a game object's components and carries activation down the transform tree. Attach takes
 * ownership of a component and registers it with the scene manager, which also runs the hooks when
 * RefreshActiveInHierarchy finds a change. Creation and destruction are handed to the manager as
 * well. Two process-wide counters let readers of component lists and layers notice that something
 * changed.
 */
#include "platform/scene/object.h"

#include "platform/scene/scene.h"
#include "platform/time/sequence_scheduler.h"

namespace wisp {

namespace {
uint64_t g_componentChanges = 0;
uint64_t g_layerChanges = 0;
}

uint64_t Object::componentChanges() { return g_componentChanges; }
void Object::NoteComponentsChanged() { componentsChangedAt_ = ++g_componentChanges; }
uint64_t Object::layerChanges() { return g_layerChanges; }

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() = default;

Object& Object::Create(std::string name, Scene* scene) {
  SceneManager& sm = SceneManager::Get();
  return sm.CreateObject(std::move(name), scene ? scene : &sm.activeScene());
}

void Object::SetLayer(int layer) {
  const int clamped = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
  if (clamped == layer_) return;
  layer_ = clamped;
  ++g_layerChanges;
}

Scene* Object::scene() const {
  const Object* o = this;
  while (o->transform_.parent()) o = &o->transform_.parent()->gameObject();
  return o->scene_;
}


Component& Object::Attach(std::unique_ptr<Component> c, const TypeInfo* type) {
  Component& ref = *c;
  // Owner and type must be set before OnComponentAttached, which reads both and may run Awake.
  ref.object_ = this;
  if (type) ref.type_ = type;
  components_.push_back(std::move(c));
  NoteComponentsChanged();
  SceneManager::Get().OnComponentAttached(ref);
  return ref;
}


void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const Transform* p = transform_.parent();
  RefreshActiveInHierarchy(p ? p->gameObject().activeInHierarchy() : true);
}

void Object::RefreshActiveInHierarchy(bool parentActive) {
  // Under an inactive parent, SetActive(true) still gives false here, equal to the old value, so
  // only activeSelf_ has changed.
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_ && (awoken_ || !now)) {
    // No change here; children may still need their first activation.
    if (now)
      for (Transform* child : transform_.children()) child->owner_.RefreshActiveInHierarchy(true);
    return;
  }
  SceneManager& sm = SceneManager::Get();
  activeInHierarchy_ = now;
  if (now) {
    awoken_ = true;
    // By index, because Awake or OnEnable may attach components and reallocate the vector. One
    // that Attach has already activated gets no second Awake or OnEnable when the loop reaches it.
    for (size_t i = 0; i < components_.size(); ++i) sm.ActivateComponent(*components_[i]);
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      sm.DeactivateComponent(*components_[i]);
      SequenceScheduler::Get().StopOwnedBy(*components_[i]);
    }
  }
  for (size_t i = 0; i < transform_.children().size(); ++i)
    transform_.children()[i]->owner_.RefreshActiveInHierarchy(now);
}

void Destroy(Object& object) { SceneManager::Get().RequestDestroy(object); }
void Destroy(Component& component) { SceneManager::Get().RequestDestroy(component); }
void DontDestroyOnLoad(Object& object) { SceneManager::Get().MoveToPersistent(object); }

}  // namespace wisp
