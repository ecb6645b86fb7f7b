/*
 * Creates, wakes, starts and destroys objects and components, and swaps scenes. Attached
 * components enter one flat list plus a list per pass, and remember their index in each.
 * Activation runs Awake and OnEnable and queues Start for RunPendingStarts. Destroyed entries are
 * nulled in place, so indices stay valid until Compact closes the gaps. EndOfFrame flushes the
 * destroy queues, then handles scene loads, then compacts. Hooks may create, destroy or request
 * loads while these steps run, which is why queues are detached before they are walked.
 */
#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/reflect/type_info.h"
#include "platform/time/sequence_scheduler.h"

namespace wisp {

namespace {
// Removes one entry, in constant time when it is the last: children and roots are destroyed from
// the end of their lists.
template <class T>
void RemoveFrom(std::vector<T*>& list, T* entry) {
  if (!list.empty() && list.back() == entry) list.pop_back();
  else std::erase(list, entry);
}
}  // namespace

SceneManager& SceneManager::Get() {
  static SceneManager manager;
  return manager;
}

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>()), persistent_(std::make_unique<Scene>()) {
  active_->name_ = "Untitled";
  persistent_->name_ = "DontDestroyOnLoad";
}

void SceneManager::SetBuildScenes(std::vector<std::string> paths) { buildScenes_ = std::move(paths); }

void SceneManager::SetSceneBuilder(SceneBuilder build, ScenePreloader preload) {
  build_ = std::move(build);
  preload_ = std::move(preload);
}

Object& SceneManager::CreateObject(std::string name, Scene* scene, bool activate) {
  Object* o = new Object(std::move(name));
  o->slot_ = objects_.size();
  objects_.push_back(o);
  AddRoot(scene ? *scene : *active_, *o);
  // Without activation the object stays unawoken, so components can be attached and filled in
  // before ActivateBuilt wakes them.
  if (activate) o->RefreshActiveInHierarchy(true);
  return *o;
}

void SceneManager::AddRoot(Scene& scene, Object& object) {
  object.scene_ = &scene;
  scene.roots_.push_back(&object);
}

void SceneManager::RemoveRoot(Object& object) {
  if (!object.scene_) return;
  RemoveFrom(object.scene_->roots_, &object);
  object.scene_ = nullptr;
}

void SceneManager::MoveToPersistent(Object& object) {
  // Scene membership is held by roots, so passing a child moves its root and the whole tree with
  // it.
  Object* root = &object.transform().root().gameObject();
  if (root->scene_ == persistent_.get()) return;
  RemoveRoot(*root);
  AddRoot(*persistent_, *root);
}

void SceneManager::AttachBuilt(Object& root, Transform* parent) {
  if (!parent) return;
  // RemoveRoot also clears scene_; once the parent is set, Object::scene() finds the scene through
  // the parent's root.
  RemoveRoot(root);
  root.transform_.parent_ = parent;
  parent->children_.push_back(&root.transform_);
  root.transform_.MarkChanged();
}

void SceneManager::ActivateBuilt(Object& root) {
  const Transform* p = root.transform_.parent();
  root.RefreshActiveInHierarchy(p ? p->gameObject().activeInHierarchy() : true);
}

void SceneManager::OnComponentAttached(Component& c) {
  c.slot_ = components_.size();
  components_.push_back(&c);
  const TypeInfo* type = c.type_;
  // In ComponentPass order, as the position is the index into passes_. A type with only hasUpdate
  // joins passes_[1], and its other two slots stay kNoPass.
  const bool inPass[] = {!type || type->hasFixedUpdate, !type || type->hasUpdate, !type || type->hasLateUpdate};
  static_assert(std::size(inPass) == std::tuple_size_v<decltype(passes_)>);
  for (size_t p = 0; p < passes_.size(); ++p) {
    if (!inPass[p]) continue;
    c.passSlots_[p] = static_cast<uint32_t>(passes_[p].size());
    passes_[p].push_back(&c);
  }
  // On an inactive object Awake waits until RefreshActiveInHierarchy activates it.
  if (c.object_->activeInHierarchy_ && c.object_->awoken_) ActivateComponent(c);
}

void SceneManager::ActivateComponent(Component& c) {
  if (c.destroyRequested_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    if (!c.object_->activeInHierarchy_) return;  // Awake deactivated its own object
  }
  if (c.enabled_ && !c.enabledCalled_) {
    // Set before the hook, so that a component which disables itself inside OnEnable still gets
    // its matching OnDisable.
    c.enabledCalled_ = true;
    c.OnEnable();
    // Disabling and enabling again before Start queues a second entry; started_ makes the later
    // one harmless.
    if (!c.started_) pendingStart_.emplace_back(&c);
  }
}

void SceneManager::DeactivateComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.OnDisable();
}

void SceneManager::RunPendingStarts() {
  std::vector<Ref<Component>> due;
  // Start may activate further components, which append to pendingStart_. Swapping keeps the
  // walked list fixed; the newcomers get their Start on the next call.
  due.swap(pendingStart_);
  for (const Ref<Component>& ref : due) {
    Component* c = ref.get();
    if (!c || c->started_ || c->destroyRequested_ || !c->isActiveAndEnabled()) {
      if (c && !c->started_ && !c->destroyRequested_) pendingStart_.push_back(ref);
      continue;
    }
    c->started_ = true;
    c->Start();
  }
  // Components disabled before their first frame stay listed until they are enabled.
  std::erase_if(pendingStart_, [](const Ref<Component>& r) {
    Component* c = r.get();
    return !c || c->started_;
  });
}

void SceneManager::RequestDestroy(Object& object) {
  if (object.destroyRequested_) return;
  object.destroyRequested_ = true;
  destroyObjects_.emplace_back(&object);
}

void SceneManager::RequestDestroy(Component& component) {
  if (component.destroyRequested_) return;
  destroyComponents_.emplace_back(&component);
}

void SceneManager::DestroySubtree(Object& object) {
  // Children go first, so a parent's OnDestroy still finds nothing half gone above it.
  while (!object.transform_.children_.empty())
    DestroySubtree(object.transform_.children_.back()->owner_);
  // Every component gets its OnDisable before the first OnDestroy, so no OnDestroy runs beside a
  // sibling that still counts as enabled.
  if (object.activeInHierarchy_)
    for (auto& c : object.components_) DeactivateComponent(*c);
  for (auto& c : object.components_) {
    c->destroyRequested_ = true;
    if (c->awoken_) c->OnDestroy();
  }
  // The manager's lists hold raw pointers, so they must let go of the components before clear()
  // frees them.
  for (auto& c : object.components_) ForgetComponent(*c);
  object.components_.clear();
  object.NoteComponentsChanged();
  if (Transform* p = object.transform_.parent_) {
    RemoveFrom(p->children_, &object.transform_);
  } else {
    RemoveRoot(object);
  }
  // Nulled rather than erased: erasing would shift later objects and make their slot_ wrong before
  // Compact renumbers them.
  objects_[object.slot_] = nullptr;
  needsCompact_ = true;
  delete &object;
}

void SceneManager::DestroyImmediate(Object& object) { DestroySubtree(object); }

void SceneManager::DestroyRoots(Scene& scene) {
  // The last root first, so each one leaves from the end of the list. A root that an OnDestroy
  // already took with it is no longer listed.
  std::vector<Ref<Object>> roots(scene.roots_.rbegin(), scene.roots_.rend());
  for (const Ref<Object>& ref : roots)
    if (Object* o = ref.get()) DestroySubtree(*o);
}

void SceneManager::FlushDestroys() {
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    // OnDisable and OnDestroy may request more destroys. Those land in the emptied member list and
    // are taken by another round of the outer loop.
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (const Ref<Component>& ref : comps) {
      Component* c = ref.get();
      // The component may already be gone, through an earlier entry or with its object.
      if (!c) continue;
      Object& o = *c->object_;
      if (c->enabledCalled_) DeactivateComponent(*c);
      c->destroyRequested_ = true;
      if (c->awoken_) c->OnDestroy();
      ForgetComponent(*c);
      std::erase_if(o.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
      o.NoteComponentsChanged();
      needsCompact_ = true;
    }
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (const Ref<Object>& ref : objs)
      if (Object* o = ref.get()) DestroySubtree(*o);
  }
}

void SceneManager::ForgetComponent(Component& c) {
  components_[c.slot_] = nullptr;
  for (size_t p = 0; p < passes_.size(); ++p)
    if (c.passSlots_[p] != Component::kNoPass) passes_[p][c.passSlots_[p]] = nullptr;
}

void SceneManager::Compact() {
  if (!needsCompact_) return;
  // Erasing keeps creation order, then each survivor learns its new index. For example, [A, null,
  // B] becomes [A, B] and B's slot_ goes from 2 to 1.
  std::erase(objects_, nullptr);
  std::erase(components_, nullptr);
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
  for (size_t p = 0; p < passes_.size(); ++p) {
    std::erase(passes_[p], nullptr);
    for (size_t i = 0; i < passes_[p].size(); ++i) passes_[p][i]->passSlots_[p] = static_cast<uint32_t>(i);
  }
  needsCompact_ = false;
}

// Only the index is noted, so the last call in a frame wins.
void SceneManager::LoadScene(int buildIndex) { pendingLoad_ = buildIndex; }

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(int buildIndex) {
  auto load = std::make_shared<SceneLoad>();
  load->buildIndex = buildIndex;
  asyncLoads_.push_back(load);
  return load;
}

bool SceneManager::ActivateScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes_.size())) {
    Log::Error("no scene with build index " + std::to_string(buildIndex));
    return false;
  }
  // Unload the active scene: every object not kept across loads.
  DestroyRoots(*active_);
  // Carries out destroys still queued, including those requested by OnDestroy hooks just now,
  // before the old Scene is freed.
  FlushDestroys();
  Compact();

  active_ = std::make_unique<Scene>();
  const std::string& path = buildScenes_[buildIndex];
  // Keeps what follows the last slash: "a/b/Main" gives "Main". Without a slash, npos + 1 wraps to
  // 0 and the whole path is kept.
  active_->name_ = path.substr(path.find_last_of('/') + 1);
  active_->buildIndex_ = buildIndex;
  if (!build_) {
    Log::Error("no scene builder is installed");
    return false;
  }
  return build_(path, *active_);
}

bool SceneManager::LoadSceneImmediate(int buildIndex) {
  pendingLoad_ = -1;
  return ActivateScene(buildIndex);
}

void SceneManager::ProcessSceneLoads() {
  // A background load reads its content on the first frame end after it was asked for, and
  // activates on the first frame end at which it is allowed to.
  for (auto& load : asyncLoads_) {
    if (load->progress < 0.9f) {
      const bool inRange = load->buildIndex >= 0 && load->buildIndex < sceneCountInBuildSettings();
      if (inRange && preload_) preload_(buildScenes_[load->buildIndex]);
      load->progress = 0.9f;
      continue;
    }
    // Only one load can be activated per frame end. If LoadScene or an earlier entry has already
    // set pendingLoad_, this one stays at 0.9 and tries again next time.
    if (load->allowSceneActivation && !load->isDone && pendingLoad_ < 0) {
      pendingLoad_ = load->buildIndex;
      load->progress = 1;
      load->isDone = true;
    }
  }
  std::erase_if(asyncLoads_, [](const std::shared_ptr<SceneLoad>& l) { return l->isDone; });
  if (pendingLoad_ >= 0) {
    const int index = pendingLoad_;
    // Cleared before activation, so a LoadScene called while the new scene is being built is kept
    // for the next frame end.
    pendingLoad_ = -1;
    ActivateScene(index);
  }
}

void SceneManager::EndOfFrame() {
  // Destroys come first, so objects already due to go are gone before a new scene is built;
  // Compact then closes the gaps left by both steps.
  FlushDestroys();
  ProcessSceneLoads();
  Compact();
}

void SceneManager::DestroyAll() {
  for (Scene* s : {active_.get(), persistent_.get()}) DestroyRoots(*s);
  // What the OnDestroy hooks queued is dropped, not carried out. Both scenes' listed roots are
  // gone by now, and a load must not survive shutdown.
  destroyObjects_.clear();
  destroyComponents_.clear();
  pendingStart_.clear();
  asyncLoads_.clear();
  pendingLoad_ = -1;
  Compact();
  SequenceScheduler::Get().Clear();
  active_ = std::make_unique<Scene>();
  active_->name_ = "Untitled";
}

}  // namespace wisp
