/*
 * Binds authored call lists to live objects when content is read, and runs them later. Each JSON
 * entry has its target, component, method and argument resolved through the ReadContext and the
 * TypeRegistry, and joins the list only if all of them are found. Invoking therefore does no
 * lookup by name; it follows stored references and method pointers. Because references are
 * resolved on the spot, the targets must exist before a list is read.
 */
#include "platform/reflect/event_list.h"

#include <algorithm>
#include <string_view>
#include <vector>
#include "platform/reflect/json_reader.h"

#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void EventListBase::InvokeCalls(const Value* dynamicArg) const {
  for (const EventCall& call : calls_) {
    // A destroyed target counts as empty: its call is skipped.
    if (!call.method) continue;
    // A dynamic call falls back to its stored argument when the list is invoked without a value.
    const Value& arg = call.dynamic && dynamicArg ? *dynamicArg : call.arg;
    // The flag decides which reference to follow. Testing targetObject would not do, because
    // component calls set it too.
    if (call.onObject) {
      if (Object* object = call.targetObject.get()) call.method->invoke(*object, arg);
    } else if (Component* component = call.targetComponent.get()) {
      call.method->invoke(*component, arg);
    }
  }
}

namespace event_detail {

namespace {
// A wrong JSON type breaks out of the switch to the shared error at the end. Object and component
// references return true even when they resolve to null, since null is a legal argument, so a
// failed reference leaves the call with an empty one.
bool ReadArg(const Json& a, ArgKind kind, const TypeInfo* argType, Value& out, ReadContext& ctx) {
  switch (kind) {
    case ArgKind::None: return true;
    case ArgKind::Bool:
      if (!a.is_boolean()) break;
      out = a.get<bool>();
      return true;
    case ArgKind::Int:
      if (!JsonToInt(a)) break;
      out = *JsonToInt(a);
      return true;
    case ArgKind::Float:
      if (!JsonToFloat(a)) break;
      out = *JsonToFloat(a);
      return true;
    case ArgKind::String:
      if (!a.is_string()) break;
      out = a.get<std::string>();
      return true;
    case ArgKind::Object:
      out = Ref<Object>(ctx.ResolveObject(a));
      return true;
    case ArgKind::Vec2:
      if (!a.is_array() || a.size() != 2 || !JsonToFloat(a[0]) || !JsonToFloat(a[1])) break;
      out = Vec2(*JsonToFloat(a[0]), *JsonToFloat(a[1]));
      return true;
    case ArgKind::Component:
      if (!argType) {
        ctx.Error("the argument's component type is not registered");
        return false;
      }
      out = Ref<Component>(a.is_null() ? nullptr : ctx.ResolveComponent(a, *argType));
      return true;
  }
  ctx.Error(std::string("argument must be ") + ArgKindName(kind));
  return false;
}

// Letters to insert, delete or change to turn `a` into `b`.
size_t EditDistance(std::string_view a, std::string_view b) {
  // One row of the usual distance table is enough: after pass i, row[j] is the distance between
  // the first i letters of a and the first j of b. "Opn" to "Open" gives 1.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // The old value must be saved before it is overwritten, because the next column needs it as
      // its diagonal.
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The entry point whose name is nearest to a misspelt one (at most a third of its letters off).
const MethodInfo* NearestMethod(const TypeInfo& type, std::string_view name) {
  const MethodInfo* best = nullptr;
  // The comparison below is strict, so a 9-letter name starts at 4 and accepts up to 3 edits,
  // while a 2-letter name gets no suggestion. On a tie the earlier method stays.
  size_t bestDistance = name.size() / 3 + 1;
  for (const MethodInfo* m : type.AllMethods()) {
    const size_t d = EditDistance(name, m->name);
    if (d < bestDistance) {
      bestDistance = d;
      best = m;
    }
  }
  return best;
}

void ReadCall(const Json& c, std::vector<EventCall>& out, ArgKind dynamicKind, ReadContext& ctx) {
  if (!c.is_object()) {
    ctx.Error("a call must be an object with \"target\" and \"method\"");
    return;
  }
  // An unknown key is reported but does not reject the call.
  for (const auto& [key, value] : c.items())
    if (key != "target" && key != "component" && key != "method" && key != "arg" && key != "comment")
      ctx.Error("unknown key \"" + key + "\" in a call");
  auto target = c.find("target");
  auto method = c.find("method");
  if (target == c.end() || method == c.end() || !method->is_string()) {
    ctx.Error("a call needs \"target\" and \"method\"");
    return;
  }
  EventCall call;
  Object* obj = ctx.ResolveObject(*target);
  if (!obj) {
    // The context accepts null silently, so the error for it has to come from here. Other failures
    // are left to the context to report.
    if (target->is_null()) ctx.Error("a call needs a target");
    return;
  }
  call.targetObject = obj;
  call.onObject = true;
  const std::string methodName = method->get<std::string>();
  // Without a "component", or with "GameObject", the method is looked up among those of the object
  // itself.
  const TypeInfo* type = &TypeRegistry::Get().objectType();
  std::string componentName = "GameObject";
  if (auto comp = c.find("component"); comp != c.end()) {
    if (!comp->is_string()) {
      ctx.Error("\"component\" must be a type name");
      return;
    }
    componentName = comp->get<std::string>();
    if (componentName != "GameObject") {
      type = TypeRegistry::Get().Find(componentName);
      if (!type || type->kind != TypeInfo::Kind::Component) {
        ctx.Error("unknown component type \"" + componentName + "\" in a call");
        return;
      }
      Component* target = obj->GetComponent(*type);
      if (!target) {
        ctx.Error("\"" + obj->name() + "\" has no " + componentName + " for " + methodName);
        return;
      }
      call.targetComponent = target;
      call.onObject = false;
    }
  }
  call.method = type->FindMethod(methodName);
  if (!call.method) {
    const MethodInfo* nearest = NearestMethod(*type, methodName);
    ctx.Error(componentName + " has no entry point \"" + methodName + "\"" +
              (nearest ? " (did you mean \"" + nearest->name + "\"?)" : ""));
    return;
  }
  // With no "arg", a method that needs one is accepted only if its kind matches the list's. In a
  // float list, a float method then receives the invoked value, while "arg": 0.5 would pass 0.5
  // each time.
  auto arg = c.find("arg");
  if (arg == c.end()) {
    if (call.method->arg != ArgKind::None) {
      if (call.method->arg == dynamicKind) {
        call.dynamic = true;
      } else {
        ctx.Error(componentName + "." + methodName + " needs an argument (" + ArgKindName(call.method->arg) + ")");
        return;
      }
    }
  } else if (call.method->arg == ArgKind::None) {
    ctx.Error(componentName + "." + methodName + " takes no argument");
    return;
  } else if (!ReadArg(*arg, call.method->arg, call.method->argType(), call.arg, ctx)) {
    return;
  }
  // The text is fixed at load and does not follow a later rename.
  call.describe = obj->name() + "/" + componentName + "." + methodName;
  out.push_back(std::move(call));
}
}  // namespace

void ReadCalls(const Json& v, std::vector<EventCall>& out, ArgKind dynamicKind, ReadContext& ctx) {
  if (!v.is_array()) {
    ctx.Error("an event list must be a list of calls");
    return;
  }
  out.clear();
  for (size_t i = 0; i < v.size(); ++i) {
    // Gives the context the entry's index for its messages. It is reset to -1 after the loop so
    // that errors in later fields do not name a call.
    ctx.SetCall(static_cast<int>(i));
    ReadCall(v[i], out, dynamicKind, ctx);
  }
  ctx.SetCall(-1);
}

// Gives a text summary of each call without its argument, not the object form that ReadCall takes.
Json WriteCalls(const std::vector<EventCall>& calls) {
  Json a = Json::array();
  for (const EventCall& c : calls) a.push_back(c.describe);
  return a;
}

Json CallsSchema() {
  // The empty schema for "arg" accepts any JSON, since the right type depends on the method
  // chosen.
  Json call = {{"type", "object"},
               {"properties",
                {{"target", codec_detail::RefSchema()},
                 {"component", {{"type", "string"}}},
                 {"method", {{"type", "string"}}},
                 {"arg", Json::object()}}},
               {"required", Json::array({"target", "method"})}};
  return codec_detail::ArraySchema(call);
}

}  // namespace event_detail
}  // namespace wisp
