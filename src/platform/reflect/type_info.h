// What the registry knows of a type: its name and base, its authored fields (with the defaults a
// new instance has) and its entry points, the methods with no or one simple argument that
// authored event lists call by name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/json.h"
#include "platform/reflect/value.h"

namespace wisp {

class Component;
class Object;
class ReadContext;

// What an entry point is called on: an object (the entry points of the object type) or one of its
// components. The registered binding casts from the class it was given, so a component whose
// class has several bases is reached at its own address.
class MethodTarget {
 public:
  MethodTarget(Object& object) : object_(&object) {}
  MethodTarget(Component& component) : component_(&component) {}
  MethodTarget(Object* object) : object_(object) {}
  MethodTarget(Component* component) : component_(component) {}
  Object* object() const { return object_; }
  Component* component() const { return component_; }

 private:
  Object* object_ = nullptr;
  Component* component_ = nullptr;
};

struct FieldInfo {
  std::string name;
  std::string typeName;
  std::function<void(void* self, const Json& value, ReadContext& ctx)> read;
  std::function<Json(const void* self)> write;
  std::function<Json()> schema;
  Json defaultValue;
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  class TypeInfo* const* argTypeSlot = nullptr;  // the component type, for ArgKind::Component
  const class TypeInfo* argType() const { return argTypeSlot ? *argTypeSlot : nullptr; }
  std::function<void(MethodTarget self, const Value& arg)> invoke;
};

class TypeInfo {
 public:
  enum class Kind { Component, Struct, Object };

  std::string name;
  std::string baseName;  // empty for roots
  const TypeInfo* base = nullptr;
  Kind kind = Kind::Struct;
  bool abstract = false;
  std::function<std::unique_ptr<Component>()> create;  // components that can be authored
  std::function<bool(const Component&)> isInstance;    // true for this type and derived ones
  // Whether the type or one of its bases overrides Component::OnTriggerStay: the physics world
  // skips the empty default, which a crowd of triggers would call thousands of times a step.
  bool hearsTriggerStay = true;
  // Likewise for the player loop's component passes: a component whose type overrides none of
  // them is left out of their lists.
  bool hasFixedUpdate = true, hasUpdate = true, hasLateUpdate = true;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
  bool IsA(const TypeInfo& other) const;
  // Fields of the bases first, then this type's own.
  std::vector<const FieldInfo*> AllFields() const;
  std::vector<const MethodInfo*> AllMethods() const;
};

}  // namespace wisp
