// Scenes and the scene manager. A scene is a named set of root objects with a build index; the
// manager owns every object, loads scenes by build index (at once, or in the background with
// deferred activation), keeps the objects marked DontDestroyOnLoad, and runs deferred destroys
// and scene loads at the end of the frame.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/object.h"

namespace wisp {

class Scene {
 public:
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<Object*>& rootObjects() const { return roots_; }

 private:
  friend class SceneManager;
  friend class Object;
  friend class Transform;
  std::string name_;
  int buildIndex_ = -1;
  std::vector<Object*> roots_;
};

// A scene being loaded in the background. Its content is read on a later frame; it becomes the
// active scene at the end of the first frame in which it is read and allowed to activate.
struct SceneLoad {
  int buildIndex = -1;
  bool allowSceneActivation = true;
  float progress = 0;  // 0.9 once read and waiting for activation, 1 when active
  bool isDone = false;
};

class SceneManager {
 public:
  // Builds the objects of a scene from its content; false (with a log line) when it cannot.
  using SceneBuilder = std::function<bool(const std::string& path, Scene& scene)>;
  // Reads a scene's content ahead of activation; false when it cannot be read.
  using ScenePreloader = std::function<bool(const std::string& path)>;

  static SceneManager& Get();

  void SetBuildScenes(std::vector<std::string> paths);
  void SetSceneBuilder(SceneBuilder build, ScenePreloader preload);
  int sceneCountInBuildSettings() const { return static_cast<int>(buildScenes_.size()); }

  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }

  // Replaces the active scene with the one at `buildIndex` at the end of this frame.
  void LoadScene(int buildIndex);
  std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
  // Loads now, outside the frame (start-up and tests).
  bool LoadSceneImmediate(int buildIndex);

  // Objects.
  // An object at the root of `scene`; activated at once unless it is being built from content.
  Object& CreateObject(std::string name, Scene* scene, bool activate = true);
  void RequestDestroy(Object& object);
  void RequestDestroy(Component& component);
  void DestroyImmediate(Object& object);
  void MoveToPersistent(Object& object);
  // Content building: places a root that was built unwoken under `parent` without waking it,
  // then wakes it (Awake and OnEnable down its hierarchy) when its fields are set.
  void AttachBuilt(Object& root, Transform* parent);
  void ActivateBuilt(Object& root);

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  const std::vector<Object*>& allObjects() const { return objects_; }
  const std::vector<Component*>& allComponents() const { return components_; }

  // The player loop's side.
  void RunPendingStarts();
  // Calls `f` on every started, enabled component of an active object whose type overrides the
  // pass (components of unregistered types are in every pass).
  template <class F>
  void ForEachLive(ComponentPass pass, F&& f);
  void EndOfFrame();  // deferred destroys, then scene loads
  void DestroyAll();  // shutdown: every scene, the persistent one too

  // Component life cycle, driven by objects and components.
  void OnComponentAttached(Component& c);
  void ActivateComponent(Component& c);    // Awake if due, OnEnable if enabled
  void DeactivateComponent(Component& c);  // OnDisable if OnEnable ran

 private:
  SceneManager();
  void AddRoot(Scene& scene, Object& object);
  void RemoveRoot(Object& object);
  void DestroySubtree(Object& object);
  void DestroyRoots(Scene& scene);
  void ForgetComponent(Component& c);
  void FlushDestroys();
  void ProcessSceneLoads();
  bool ActivateScene(int buildIndex);
  void Compact();

  std::vector<std::string> buildScenes_;
  SceneBuilder build_;
  ScenePreloader preload_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<Object*> objects_;        // creation order; null where destroyed until compacted
  std::vector<Component*> components_;  // likewise
  // Per pass, the components whose type overrides it; null where destroyed until compacted.
  std::array<std::vector<Component*>, static_cast<size_t>(ComponentPass::kCount)> passes_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Object>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  int pendingLoad_ = -1;
  std::vector<std::shared_ptr<SceneLoad>> asyncLoads_;
  bool needsCompact_ = false;
  friend class Object;
  friend class Transform;
};

template <class T>
T* SceneManager::FindObjectOfType(bool includeInactive) const {
  for (Component* c : components_)
    if (c && !c->gameObject().destroyRequested())
      if (auto* t = dynamic_cast<T*>(c))
        if (includeInactive || c->gameObject().activeInHierarchy()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : components_)
    if (c && !c->gameObject().destroyRequested())
      if (auto* t = dynamic_cast<T*>(c))
        if (includeInactive || c->gameObject().activeInHierarchy()) out.push_back(t);
  return out;
}

template <class F>
void SceneManager::ForEachLive(ComponentPass pass, F&& f) {
  const std::vector<Component*>& list = passes_[static_cast<size_t>(pass)];
  const size_t n = list.size();  // components added during the pass wait for next frame
  // Components lie all over the heap: ask for them ahead, then for their objects' active flags
  // and the placements most of them read.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < n; ++i) {
    if (i + 2 * kAhead < n) __builtin_prefetch(list[i + 2 * kAhead]);
    if (i + kAhead < n)
      if (const Component* ahead = list[i + kAhead]) {
        __builtin_prefetch(&ahead->object_->activeInHierarchy_);
        __builtin_prefetch(&ahead->object_->transform_.localPosition_);
      }
    Component* c = list[i];
    if (c && c->started_ && c->enabled_ && c->gameObject().activeInHierarchy()) f(*c);
  }
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return SceneManager::Get().FindObjectOfType<T>(includeInactive);
}

}  // namespace wisp
