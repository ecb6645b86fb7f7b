/*
 * Holds the registered types by name and answers lookups of types, fields, methods and components.
 * Add stores a TypeInfo and marks the base links as stale; the next call to all or Find runs
 * Finalize, which turns base names into base pointers. Field and method searches climb those
 * pointers, so they see inherited members only once Finalize has run.
 */
#include "platform/reflect/type_registry.h"

#include <cstdio>
#include <cstdlib>

#include "platform/log/log.h"

namespace wisp {

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Bool: return "bool";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::String: return "string";
    case ArgKind::Object: return "object";
    case ArgKind::Component: return "component";
    case ArgKind::Vec2: return "2D vector";
  }
  return "?";
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  // The search goes from this type towards its root, so a derived field hides a base field of the
  // same name.
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const MethodInfo& m : t->methods)
      if (m.name == method) return &m;
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const FieldInfo*> out;
  // Hidden fields are not filtered out: a base field is listed ahead of a derived one with the
  // same name. The pointers refer into the fields vectors, so adding a field later can invalidate
  // them.
  if (base) out = base->AllFields();
  for (const FieldInfo& f : fields) out.push_back(&f);
  return out;
}

std::vector<const MethodInfo*> TypeInfo::AllMethods() const {
  std::vector<const MethodInfo*> out;
  if (base) out = base->AllMethods();
  for (const MethodInfo& m : methods) out.push_back(&m);
  return out;
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, std::string baseName, TypeInfo::Kind kind) {
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->baseName = std::move(baseName);
  info->kind = kind;
  TypeInfo& ref = *info;
  // On a duplicate name the map keeps the first type; the second is still owned and returned, so
  // its registration can go on until Finalize reports it.
  if (!types_.emplace(name, &ref).second) duplicates_.push_back(name);
  owned_.push_back(std::move(info));
  finalized_ = false;
  return ref;
}

// Bases are linked here and not in Add because a derived type may be registered before its base.
// Problems are gathered and printed before the abort, so one run shows them all.
void TypeRegistry::Finalize() {
  finalized_ = true;
  bool fatal = false;
  for (const std::string& d : duplicates_) {
    std::fprintf(stderr, "type registry: \"%s\" is registered twice\n", d.c_str());
    fatal = true;
  }
  for (auto& [name, info] : types_) {
    if (info->baseName.empty()) continue;
    auto it = types_.find(info->baseName);
    if (it == types_.end()) {
      std::fprintf(stderr, "type registry: \"%s\" names unknown base \"%s\"\n", name.c_str(),
                   info->baseName.c_str());
      fatal = true;
      continue;
    }
    info->base = it->second;
  }
  if (fatal) std::abort();
}

const std::map<std::string, TypeInfo*, std::less<>>& TypeRegistry::all() {
  if (!finalized_) Finalize();
  return types_;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  const auto& types = all();
  auto it = types.find(name);
  return it == types.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::objectType() { return *TypeInfoOf<Object>(); }

// Objects and components are found by registered type.
Component& Object::AddComponent(const TypeInfo& type) { return Attach(type.create(), &type); }

Component* Object::GetComponent(const TypeInfo& type) const {
  // The first match in list order wins. isInstance lets a request for a base type find a derived
  // component; without it just the exact type matches.
  for (const auto& c : components_)
    if (c->type() == &type || (type.isInstance && type.isInstance(*c))) return c.get();
  return nullptr;
}

namespace {
void SetObjectActive(Object& o, bool active) { o.SetActive(active); }
void SetComponentEnabled(Component& c, bool enabled) { c.SetEnabled(enabled); }
void DestroyObject(Object& o) { Destroy(o); }
}  // namespace

WISP_REGISTER_TYPE(Object, "GameObject", "", TypeInfo::Kind::Object) {
  t.Setter("SetActive", &SetObjectActive);
  t.Call("Destroy", &DestroyObject);
}

WISP_REGISTER_TYPE(Component, "Component", "", TypeInfo::Kind::Component) {
  // A type whose base chain reaches Component gets this entry point too, through FindMethod.
  t.Setter("enabled", &SetComponentEnabled);
}

}  // namespace wisp
