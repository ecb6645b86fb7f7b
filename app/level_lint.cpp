/*
 * Looks for design mistakes in a level that loads properly but would not play as meant.
 * LevelDesignProblems builds the level unwoken, searches its objects for a missing spawner, zones
 * that cannot fire and a choice with no panel to show it, then destroys it. Each finding is one
 * line that begins with the file name.
 */
#include "level_lint.h"

#include "control/action_choice_controller.h"
#include "control/action_trigger.h"
#include "core/level_view.h"
#include "ghost/player_spawner.h"
#include "platform/physics/collider.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/resources.h"
#include "platform/scene/scene.h"
#include "scripting/multi_trigger.h"
#include "scripting/player_trigger.h"
#include "scripting/staying_trigger_count.h"

namespace wisp {

namespace fs = std::filesystem;

namespace {

// Walks up the parents and puts each name in front, giving a path from the root such as
// "Level/Doors/Left".
std::string PathOf(const Object& o) {
  std::string path = o.name();
  for (const Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

// A zone reacts to what enters it only through a trigger collider; a solid one stops things.
template <class Zone>
void CheckZones(const Object& root, const char* kind, const std::string& file, std::vector<std::string>& out) {
  for (const Zone* zone : root.GetComponentsInChildren<Zone>(true)) {
    // Looks only at colliders on the zone's own object. One trigger among several is enough, and a
    // zone with no collider at all is not reported.
    const std::vector<Collider*> colliders = zone->gameObject().template GetComponents<Collider>();
    bool trigger = false;
    for (const Collider* c : colliders) trigger = trigger || c->isTrigger();
    if (!colliders.empty() && !trigger)
      out.push_back(file + ": object \"" + PathOf(zone->gameObject()) + "\": the " + kind +
                    " zone's collider has no isTrigger, so it is an invisible wall and its zone never fires");
  }
}

// Whether the game scene's HUD names its choice panel (HUDManager.uIActionChoiceController).
bool GameSceneHasChoicePanel() {
  // A scene that is missing or cannot be read counts as having no panel.
  const auto scene = Resources::Locate("Scenes", "Game");
  if (!scene) return false;
  std::string error;
  const auto doc = Resources::ReadJsonFile(*scene, error);
  if (!doc) return false;
  bool found = false;
  // A lambda cannot call itself by name, so it receives itself as `self`. It visits the whole
  // document, so the HUDManager is found at any depth.
  auto walk = [&](auto&& self, const Json& j) -> void {
    if (j.is_object()) {
      if (j.value("type", "") == "HUDManager" && j.contains("uIActionChoiceController") &&
          !j["uIActionChoiceController"].is_null())
        found = true;
      for (const auto& [key, value] : j.items()) self(self, value);
    } else if (j.is_array()) {
      for (const Json& v : j) self(self, v);
    }
  };
  walk(walk, *doc);
  return found;
}

}  // namespace

std::vector<std::string> LevelDesignProblems(const fs::path& file) {
  std::string error;
  const Prefab* prefab = Resources::LoadFile(file, error);
  // Load failures give an empty list here; LevelProblems is what reports them.
  if (!prefab) return {};
  InstantiateResult built = TryInstantiate(*prefab, nullptr, /*activate=*/false);
  std::vector<std::string> problems;
  const Object* root = built.root;
  // Runs only on a level that built without errors and has its LevelView, since a half-built one
  // would give misleading findings.
  if (root && built.errors.empty() && root->GetComponent<LevelView>()) {
    const std::string name = file.string();
    if (!root->GetComponentInChildren<PlayerSpawner>(true))
      problems.push_back(name + ": the level has no PlayerSpawner, so the ghost is never placed in it");
    CheckZones<ActionTrigger>(*root, "ActionTrigger", name, problems);
    CheckZones<MultiTrigger>(*root, "MultiTrigger", name, problems);
    CheckZones<StayingTriggerCount>(*root, "StayingTriggerCount", name, problems);
    CheckZones<PlayerTrigger>(*root, "PlayerTrigger", name, problems);
    if (root->GetComponentInChildren<ActionChoiceController>(true) && !GameSceneHasChoicePanel())
      problems.push_back(name + ": the level offers a choice (ActionChoiceController) but the game scene's HUD has "
                                "no choice panel (HUDManager.uIActionChoiceController)");
  }
  // Outside the block above, so a level that failed those conditions is destroyed too.
  if (built.root) SceneManager::Get().DestroyImmediate(*built.root);
  // Drops the loaded copy, so that a later load reads the file again.
  Resources::Invalidate(file);
  return problems;
}

}  // namespace wisp
