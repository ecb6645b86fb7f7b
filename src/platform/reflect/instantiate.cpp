/*
 * Builds live objects from prefab and scene JSON in two passes. The first creates the whole
 * hierarchy, recording ids in a Scope and queuing each component's JSON; the second reads the
 * queued fields, so a reference may name an object authored further down. Builder is also the
 * ReadContext that the field codecs call back for references and errors, and it remembers which
 * component is being read. Objects are created inactive, and the entry points that activate them
 * do so last, after the fields are set.
 */
#include "platform/reflect/instantiate.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "platform/log/log.h"
#include "platform/reflect/json_reader.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/scene.h"

namespace wisp {

namespace {

// Counts templates nested inside one another, not the total built: siblings do not add up, because
// each path is popped when its instance is done.
constexpr int kMaxTemplateDepth = 16;

// Names for one file being built. Each template instance gets its own, so two instances can both
// contain an id "door" without a clash.
struct Scope {
  std::string file;
  std::unordered_map<std::string, Object*> ids;
  // Ids of template instances that could not be built: the template's own error says why, so a
  // reference to one adds no second line.
  std::unordered_set<std::string> unbuilt;
};

// Field reading put off until all objects exist. It holds only pointers, so the JSON must stay
// alive until ApplyFields has run. The scope is that of the file the JSON was written in, which
// for an override is the outer file and not the template.
struct FieldSet {
  Component* component;
  const Json* fields;
  Scope* scope;
};

// Walks up the parents and prepends each name, giving for example "house/room/lamp".
std::string ObjectPath(const Object& o) {
  std::string path = o.name();
  for (const Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

// Serves a single build: ApplyFields does not empty the queue, so calling it twice would read
// every field again. Call it after the last BuildObject.
class Builder final : public ReadContext {
 public:
  std::vector<std::string> errors;

  Scope& NewScope(std::string file) {
    // Scopes are allocated separately so that their addresses survive growth of the vector; queued
    // fields and the recursive build calls hold on to them.
    scopes_.push_back(std::make_unique<Scope>());
    scopes_.back()->file = std::move(file);
    return *scopes_.back();
  }

  Object* BuildObject(const Json& j, Scope& scope, Object* parent, Scene* scene);
  void ApplyFields();

  // ReadContext
  void Error(std::string_view message) override;
  bool dry() const override { return false; }
  Object* ResolveObject(const Json& ref) override;
  Component* ResolveComponent(const Json& ref, const TypeInfo& type) override;
  const Prefab* ResolveTemplate(std::string_view path) override;
  // A component that is missing also adds an error, while a null reference just gives false.
  bool ReferenceHasComponent(const Json& ref, const TypeInfo& type) override {
    return ResolveComponent(ref, type) != nullptr;
  }
  void SetCall(int index) override { currentCall_ = index; }

 private:
  // Reports mistakes of the first pass, where the scope is passed in. Error does the same for the
  // second pass, taking its place from current_.
  void Fail(const Scope& scope, const Object* object, const std::string& message) {
    std::string line = scope.file + ": ";
    if (object) line += "object \"" + ObjectPath(*object) + "\": ";
    errors.push_back(line + message);
  }
  void ApplyPlacement(const Json& j, Object& o, Scope& scope);
  void AddComponents(const Json& list, Object& o, Scope& scope);
  void ApplyOverrides(const Json& overrides, Object& root, Scope& scope);
  Object* BuildTemplateInstance(const Json& j, Scope& scope, Object* parent, Scene* scene);

  std::vector<std::unique_ptr<Scope>> scopes_;
  std::vector<FieldSet> sets_;
  // Paths of the templates being built at this moment, outermost first.
  std::vector<std::string> templateStack_;
  // Set only while ApplyFields runs. Resolving a non-null reference needs it to find the right
  // ids.
  const FieldSet* current_ = nullptr;
  std::string currentField_;
  int currentCall_ = -1;  // the call of the event list being read, from 0
};

// Also used for overrides, to tell placement keys from component type names.
bool IsObjectKey(const std::string& k) {
  static const char* keys[] = {"id",    "name",   "tag",        "layer",    "active",   "position",
                               "rotation", "scale", "components", "children", "template", "overrides",
                               "comment", "$comment"};
  for (const char* key : keys)
    if (k == key) return true;
  return false;
}

// Absent keys leave the object as it is, so the same code serves new objects, template instances
// and overrides. A bad value is reported and the remaining keys still apply.
void Builder::ApplyPlacement(const Json& j, Object& o, Scope& scope) {
  // False means absent or invalid, and out is written only on true, which lets the calls below
  // share one variable.
  auto vec3 = [&](const char* key, Vec3& out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    // Only "scale" may be a single number. The std::string makes this compare text; two char
    // pointers would compare addresses.
    if (key == std::string("scale") && JsonToFloat(*it)) {
      out = Vec3(*JsonToFloat(*it));
      return true;
    }
    if (!it->is_array() || it->size() != 3 || !JsonToFloat((*it)[0]) || !JsonToFloat((*it)[1]) ||
        !JsonToFloat((*it)[2])) {
      Fail(scope, &o, std::string("\"") + key + "\" must be [x, y, z], numbers a float holds");
      return false;
    }
    out = Vec3(*JsonToFloat((*it)[0]), *JsonToFloat((*it)[1]), *JsonToFloat((*it)[2]));
    return true;
  };
  Vec3 v;
  if (auto it = j.find("name"); it != j.end()) {
    if (it->is_string()) o.SetName(it->get<std::string>());
    else Fail(scope, &o, "\"name\" must be a string");
  }
  if (auto it = j.find("tag"); it != j.end()) {
    if (it->is_string()) o.SetTag(it->get<std::string>());
    else Fail(scope, &o, "\"tag\" must be a string");
  }
  if (auto it = j.find("layer"); it != j.end()) {
    if (auto layer = JsonToInt(*it); layer && *layer >= 0 && *layer <= 31) o.SetLayer(*layer);
    else Fail(scope, &o, "\"layer\" must be an integer from 0 to 31");
  }
  if (auto it = j.find("active"); it != j.end()) {
    if (it->is_boolean()) o.SetActive(it->get<bool>());
    else Fail(scope, &o, "\"active\" must be true or false");
  }
  if (vec3("position", v)) o.transform().SetLocalPosition(v);
  if (vec3("rotation", v)) o.transform().SetLocalEulerAngles(v);
  if (vec3("scale", v)) o.transform().SetLocalScale(v);
}

// Creates the components at once but leaves their fields for later, so that references from other
// objects can find them. A bad entry is skipped and the rest are still added.
void Builder::AddComponents(const Json& list, Object& o, Scope& scope) {
  if (!list.is_array()) {
    Fail(scope, &o, "\"components\" must be a list");
    return;
  }
  for (const Json& c : list) {
    auto type = c.find("type");
    if (!c.is_object() || type == c.end() || !type->is_string()) {
      Fail(scope, &o, "a component needs a \"type\"");
      continue;
    }
    const TypeInfo* info = TypeRegistry::Get().Find(type->get<std::string>());
    if (!info || info->kind != TypeInfo::Kind::Component) {
      Fail(scope, &o, "unknown component type \"" + type->get<std::string>() + "\"");
      continue;
    }
    // A type can be registered without a create function, and such a type can be looked up but not
    // built.
    if (!info->create) {
      Fail(scope, &o, "component type \"" + info->name + "\" cannot be authored (abstract)");
      continue;
    }
    Component& comp = o.AddComponent(*info);
    // Handled here because ApplyFields passes over this key; it is not a field of the component.
    if (auto en = c.find("enabled"); en != c.end()) {
      if (en->is_boolean()) comp.SetEnabled(en->get<bool>());
      else Fail(scope, &o, info->name + ": \"enabled\" must be true or false");
    }
    sets_.push_back({&comp, &c, &scope});
  }
}

Object* Builder::BuildTemplateInstance(const Json& j, Scope& scope, Object* parent, Scene* scene) {
  const Json& path = j["template"];
  if (!path.is_string()) {
    Fail(scope, nullptr, "\"template\" must be a resource path");
    return nullptr;
  }
  const std::string p = path.get<std::string>();
  // A path already on the stack means the template is inside itself. The depth limit stops long
  // chains of different templates and gives the same message.
  if (std::find(templateStack_.begin(), templateStack_.end(), p) != templateStack_.end() ||
      templateStack_.size() >= kMaxTemplateDepth) {
    Fail(scope, nullptr, "template \"" + p + "\" contains itself");
    return nullptr;
  }
  std::string error;
  const Prefab* prefab = Resources::Load(p, error);
  if (!prefab) {
    Fail(scope, nullptr, error);
    if (auto id = j.find("id"); id != j.end() && id->is_string()) scope.unbuilt.insert(id->get<std::string>());
    return nullptr;
  }
  templateStack_.push_back(p);
  // The template's ids stay in its own scope. The outer file reaches inside by path instead, as in
  // "id/Child/Path".
  Scope& inner = NewScope(prefab->path() + ".json");
  Object* root = BuildObject(prefab->root(), inner, parent, scene);
  // Popped before the null check, so a failed build does not leave its path behind and block later
  // uses of the same template.
  templateStack_.pop_back();
  if (!root) return nullptr;

  // Runs after the template has placed its own root, so keys given on the instance win and keys
  // left out keep the template's values.
  ApplyPlacement(j, *root, scope);
  if (auto it = j.find("id"); it != j.end() && it->is_string()) scope.ids[it->get<std::string>()] = root;
  if (auto it = j.find("components"); it != j.end()) AddComponents(*it, *root, scope);
  if (auto it = j.find("children"); it != j.end()) {
    // Extra children hang under the template's root but belong to the outer file, so their ids and
    // references use the outer scope.
    if (it->is_array())
      for (const Json& child : *it) BuildObject(child, scope, root, scene);
    else
      Fail(scope, root, "\"children\" must be a list");
  }
  // Comes last so that overrides can also reach the components and children just added.
  if (auto it = j.find("overrides"); it != j.end()) ApplyOverrides(*it, *root, scope);
  return root;
}

void Builder::ApplyOverrides(const Json& overrides, Object& root, Scope& scope) {
  if (!overrides.is_object()) {
    Fail(scope, &root, "\"overrides\" must map child paths to changes");
    return;
  }
  for (const auto& [path, changes] : overrides.items()) {
    // An empty path means the root of the instance itself.
    Transform* t = path.empty() ? &root.transform() : root.transform().Find(path);
    if (!t) {
      Fail(scope, &root, "override names no child \"" + path + "\"");
      continue;
    }
    if (!changes.is_object()) {
      Fail(scope, &root, "override \"" + path + "\" must be an object");
      continue;
    }
    Object& target = t->gameObject();
    ApplyPlacement(changes, target, scope);
    for (const auto& [key, value] : changes.items()) {
      // Placement keys were applied above; what remains is taken as a component type name.
      if (IsObjectKey(key)) continue;
      const TypeInfo* info = TypeRegistry::Get().Find(key);
      Component* comp = info ? target.GetComponent(*info) : nullptr;
      if (!comp) {
        Fail(scope, &target, "override names no component \"" + key + "\" on this object");
        continue;
      }
      if (auto en = value.find("enabled"); en != value.end() && en->is_boolean()) comp->SetEnabled(en->get<bool>());
      // Queued behind the template's own fields, so these are read later and win. If the template
      // sets speed 3 and health 10 and the override sets speed 5, the result is 5 and 10.
      sets_.push_back({comp, &value, &scope});
    }
  }
}

// Returns null only if the JSON is not an object or a template cannot be built. Other mistakes are
// reported and the object is still made, so a caller has to look at the errors too.
Object* Builder::BuildObject(const Json& j, Scope& scope, Object* parent, Scene* scene) {
  if (!j.is_object()) {
    Fail(scope, parent, "an object must be a JSON object");
    return nullptr;
  }
  if (j.contains("template")) return BuildTemplateInstance(j, scope, parent, scene);
  for (const auto& [key, value] : j.items())
    if (!IsObjectKey(key)) Fail(scope, parent, "unknown object key \"" + key + "\"");
  if (j.contains("overrides")) Fail(scope, parent, "\"overrides\" needs a \"template\"");

  Object& o = SceneManager::Get().CreateObject("Object", scene, /*activate=*/false);
  // The parent is set first so that error messages from the steps below show the full path.
  if (parent) o.transform().SetParent(&parent->transform(), false);
  ApplyPlacement(j, o, scope);
  if (auto it = j.find("id"); it != j.end()) {
    if (!it->is_string()) Fail(scope, &o, "\"id\" must be a string");
    else if (!scope.ids.emplace(it->get<std::string>(), &o).second)
      Fail(scope, &o, "id \"" + it->get<std::string>() + "\" is used twice");
  }
  if (auto it = j.find("components"); it != j.end()) AddComponents(*it, o, scope);
  if (auto it = j.find("children"); it != j.end()) {
    if (it->is_array())
      for (const Json& child : *it) BuildObject(child, scope, &o, scene);
    else
      Fail(scope, &o, "\"children\" must be a list");
  }
  return &o;
}

// Reads the queue in order, so later entries overwrite earlier ones. Nothing in the loop adds to
// the queue, which keeps current_ valid while the codecs call back into this builder.
void Builder::ApplyFields() {
  for (const FieldSet& set : sets_) {
    current_ = &set;
    const TypeInfo* type = set.component->type();
    for (const auto& [key, value] : set.fields->items()) {
      if (key == "type" || key == "enabled" || key == "comment" || key == "$comment") continue;
      // Set before the lookup so that the error for an unknown field can name it.
      currentField_ = key;
      const FieldInfo* field = type->FindField(key);
      if (!field) {
        Error("unknown field");
        continue;
      }
      field->read(static_cast<void*>(set.component), value, *this);
    }
  }
  // Cleared so that a later error is not blamed on the last component read.
  current_ = nullptr;
  currentField_.clear();
}

void Builder::Error(std::string_view message) {
  if (!current_) {
    errors.push_back(std::string(message));
    return;
  }
  const Component& c = *current_->component;
  // Calls are counted from 0 inside and from 1 in messages: index 2 is shown as "call 3".
  const std::string call = currentCall_ >= 0 ? ", call " + std::to_string(currentCall_ + 1) : "";
  errors.push_back(current_->scope->file + ": object \"" + ObjectPath(c.gameObject()) + "\", component " +
                   c.type()->name + ", field \"" + currentField_ + "\"" + call + ": " + std::string(message));
}

Object* Builder::ResolveObject(const Json& ref) {
  // Null is a valid empty reference and gives no error; a caller that needs a target must report
  // it itself.
  if (ref.is_null()) return nullptr;
  auto r = ref.is_object() ? ref.find("ref") : ref.end();
  if (r == ref.end() || !r->is_string()) {
    Error("expected a reference {\"ref\": \"id\"} or null");
    return nullptr;
  }
  const std::string s = r->get<std::string>();
  const size_t slash = s.find('/');
  // "house/room/lamp" splits into the id "house" and the child path "room/lamp". Without a slash,
  // the whole string is the id.
  const std::string id = s.substr(0, slash);
  Scope& scope = *current_->scope;
  auto it = scope.ids.find(id);
  if (it == scope.ids.end()) {
    if (scope.unbuilt.count(id)) return nullptr;
    Error("reference \"" + s + "\" names no object of this file");
    return nullptr;
  }
  if (slash == std::string::npos) return it->second;
  Transform* t = it->second->transform().Find(s.substr(slash + 1));
  if (!t) {
    Error("reference \"" + s + "\" names no child of \"" + id + "\"");
    return nullptr;
  }
  return &t->gameObject();
}

Component* Builder::ResolveComponent(const Json& ref, const TypeInfo& type) {
  Object* o = ResolveObject(ref);
  // Either the reference was null or the failure has been dealt with, so a second message would be
  // noise.
  if (!o) return nullptr;
  Component* c = o->GetComponent(type);
  if (!c) Error("\"" + o->name() + "\" has no " + type.name);
  return c;
}

const Prefab* Builder::ResolveTemplate(std::string_view path) {
  std::string error;
  const Prefab* p = Resources::Load(path, error);
  // Passing the loader's message through Error adds the file, object and field that asked for the
  // template.
  if (!p) Error(error);
  return p;
}

void LogAll(const std::vector<std::string>& errors) {
  for (const std::string& e : errors) Log::Error(e);
}

}  // namespace

// Mistakes do not stop the build, so the result can hold both a root and errors. With activate
// false, the caller has to activate the root later.
InstantiateResult TryInstantiate(const Prefab& prefab, Transform* parent, bool activate) {
  Builder b;
  Scope& scope = b.NewScope(prefab.path() + ".json");
  SceneManager& sm = SceneManager::Get();
  InstantiateResult result;
  result.root = b.BuildObject(prefab.root(), scope, nullptr, &sm.activeScene());
  if (result.root && parent) sm.AttachBuilt(*result.root, parent);
  b.ApplyFields();
  result.errors = std::move(b.errors);
  if (result.root && activate) sm.ActivateBuilt(*result.root);
  return result;
}

// Logs mistakes and still returns the object; null means that no root could be built.
Object* Instantiate(const Prefab& prefab, Transform* parent) {
  InstantiateResult r = TryInstantiate(prefab, parent);
  LogAll(r.errors);
  return r.root;
}

Object* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
  Builder b;
  Scope& scope = b.NewScope(prefab.path() + ".json");
  SceneManager& sm = SceneManager::Get();
  Object* root = b.BuildObject(prefab.root(), scope, nullptr, &sm.activeScene());
  if (!root) {
    LogAll(b.errors);
    return nullptr;
  }
  if (parent) sm.AttachBuilt(*root, parent);
  // Comes after attaching, so the new parent does not shift the result, and before activation, so
  // the object is already in place when it becomes active. It replaces the position and rotation
  // authored on the prefab's root.
  root->transform().SetPositionAndRotation(position, rotation);
  b.ApplyFields();
  LogAll(b.errors);
  sm.ActivateBuilt(*root);
  return root;
}

namespace {
// All roots share one scope, so objects anywhere in the scene can refer to each other. Fields are
// applied only once every root is built, and doc must stay alive until then. Roots that fail are
// left out of the result.
std::vector<Object*> BuildSceneObjects(const Json& doc, const std::string& file, Scene& scene, Builder& b) {
  std::vector<Object*> roots;
  Scope& scope = b.NewScope(file);
  auto objects = doc.is_object() ? doc.find("objects") : doc.end();
  if (objects == doc.end() || !objects->is_array()) {
    b.errors.push_back(file + ": a scene needs \"objects\": [...]");
    return roots;
  }
  for (const Json& j : *objects)
    if (Object* o = b.BuildObject(j, scope, nullptr, &scene)) roots.push_back(o);
  b.ApplyFields();
  return roots;
}
}  // namespace

bool BuildScene(const std::string& scenePath, Scene& scene) {
  auto file = Resources::Locate("", scenePath);
  if (!file) {
    Log::Error("no scene \"" + scenePath + "\" in the content roots");
    return false;
  }
  std::string error;
  auto doc = Resources::ReadJsonFile(*file, error);
  if (!doc) {
    Log::Error(file->string() + " " + error);
    return false;
  }
  Builder b;
  std::vector<Object*> roots = BuildSceneObjects(*doc, scenePath + ".json", scene, b);
  LogAll(b.errors);
  // No root is activated until the fields of all of them are set, so none becomes active beside
  // half-read neighbours.
  for (Object* o : roots) SceneManager::Get().ActivateBuilt(*o);
  // False means that something was reported, not that the scene is empty: the objects that could
  // be built are in it and active.
  return b.errors.empty();
}

// Checks a file by really building it in the active scene, then destroying the result, so it finds
// the same errors as a load. Nothing is activated on the way.
std::vector<std::string> CheckContentFile(const std::filesystem::path& file) {
  std::string error;
  auto doc = Resources::ReadJsonFile(file, error);
  if (!doc) return {file.string() + " " + error};
  Builder b;
  std::vector<Object*> built;
  const std::string name = file.filename().string();
  // An "objects" key marks a scene; any other document is built as the root object of a prefab.
  if (doc->is_object() && doc->contains("objects")) {
    built = BuildSceneObjects(*doc, file.string(), SceneManager::Get().activeScene(), b);
  } else {
    Scope& scope = b.NewScope(file.string());
    if (Object* root = b.BuildObject(*doc, scope, nullptr, &SceneManager::Get().activeScene()))
      built.push_back(root);
    b.ApplyFields();
  }
  for (Object* o : built) SceneManager::Get().DestroyImmediate(*o);
  // The move is needed because errors is a member of b, and returning a member would otherwise
  // copy it.
  return std::move(b.errors);
}

// Gives SceneManager two callbacks, one to build a scene and one to test whether it exists. The
// second only locates the file without parsing it, so a true answer does not promise that the
// build succeeds.
void InstallContentSceneBuilder() {
  SceneManager::Get().SetSceneBuilder(
      [](const std::string& path, Scene& scene) { return BuildScene(path, scene); },
      [](const std::string& path) { return Resources::Locate("", path).has_value(); });
}

}  // namespace wisp
