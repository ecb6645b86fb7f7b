// Building objects from content. An object in content:
//   {"id": "door", "name": "Door", "tag": "Untagged", "layer": 0, "active": true,
//    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "Animator", "enabled": true, "speed": 1.5}],
//    "children": [ ... ]}
// or an instance of a template, with its own changes on top:
//   {"template": "People/Person", "id": "bob", "position": [2, 0, 0],
//    "overrides": {"": {"NPCBehaviour": {"scareCount": 2}}, "Head/Hat": {"active": false}},
//    "components": [ ...added to the instance root... ], "children": [ ...added under it... ]}
// Ids are local to their file; every Instantiate gives its copies their own references. Awake
// and OnEnable run inside Instantiate, after every field of every copy is set.
#pragma once

#include <string>
#include <vector>

#include "platform/math/types.h"
#include "platform/reflect/json.h"
#include "platform/reflect/resources.h"

namespace wisp {

class Object;
class Scene;
class Transform;

struct InstantiateResult {
  Object* root = nullptr;
  std::vector<std::string> errors;  // each names file, object, component and field
  bool ok() const { return root && errors.empty(); }
};

// Builds a copy of the template under `parent` (or at the root of the active scene). Errors are
// logged; fields that could not be read keep their defaults.
Object* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
Object* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                    Transform* parent = nullptr);
// Builds a copy and reports errors instead of logging them. With `activate` false nothing is
// woken: the copy is only built (content checks use this).
InstantiateResult TryInstantiate(const Prefab& prefab, Transform* parent = nullptr, bool activate = true);

// Builds the root objects of a scene file ({"objects": [...]}) into `scene`.
bool BuildScene(const std::string& scenePath, Scene& scene);
// Checks a content file without waking anything: every field known and well typed, every
// reference, template and event-list call resolved. Returns the problems found.
std::vector<std::string> CheckContentFile(const std::filesystem::path& file);

// Installs the scene builder into the scene manager.
void InstallContentSceneBuilder();

}  // namespace wisp
