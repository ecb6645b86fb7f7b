// What a field reader needs from the content loader: where it is (for error messages), how to
// resolve local references and templates, and whether this is a dry run (checking content
// without building objects).
#pragma once

#include <string>
#include <string_view>

#include "platform/reflect/json.h"

namespace wisp {

class Object;
class Component;
class TypeInfo;
class Prefab;

class ReadContext {
 public:
  virtual ~ReadContext() = default;
  // Reports a problem with the value being read; the loader adds file, object, component, field.
  virtual void Error(std::string_view message) = 0;
  virtual bool dry() const = 0;
  // {"ref": "id"} or {"ref": "id/Child/Path"}; null (with an error) when it names nothing. In dry
  // runs the reference is checked and null is returned without an error.
  virtual Object* ResolveObject(const Json& ref) = 0;
  // The first component of `type` on the referenced object; checked the same way.
  virtual Component* ResolveComponent(const Json& ref, const TypeInfo& type) = 0;
  // The template at a resource path ({"asset": "Path"} in content); null with an error if missing.
  virtual const Prefab* ResolveTemplate(std::string_view path) = 0;
  // The component types a reference's object will carry; used to check event-list targets.
  virtual bool ReferenceHasComponent(const Json& ref, const TypeInfo& type) = 0;
  // Problems reported from now on are in call `index` (from 0) of the event list being read; -1
  // when the list is done.
  virtual void SetCall(int index) { (void)index; }
};

}  // namespace wisp
