#include "platform/reflect/event_list.h"

#include "platform/reflect/json_reader.h"

#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

void EventListBase::InvokeCalls(const Value* dynamicArg) const {
  for (const EventCall& call : calls_) {
    // A destroyed target counts as empty: its call is skipped.
    void* self = call.onObject ? static_cast<void*>(call.targetObject.get())
                               : static_cast<void*>(call.targetComponent.get());
    if (!self || !call.method) continue;
    call.method->invoke(self, call.dynamic && dynamicArg ? *dynamicArg : call.arg);
  }
}

namespace event_detail {

namespace {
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
}  // namespace

void ReadCalls(const Json& v, std::vector<EventCall>& out, ArgKind dynamicKind, ReadContext& ctx) {
  if (!v.is_array()) {
    ctx.Error("an event list must be a list of calls");
    return;
  }
  out.clear();
  for (const Json& c : v) {
    if (!c.is_object()) {
      ctx.Error("a call must be an object with \"target\" and \"method\"");
      continue;
    }
    for (const auto& [key, value] : c.items())
      if (key != "target" && key != "component" && key != "method" && key != "arg" && key != "comment")
        ctx.Error("unknown key \"" + key + "\" in a call");
    auto target = c.find("target");
    auto method = c.find("method");
    if (target == c.end() || method == c.end() || !method->is_string()) {
      ctx.Error("a call needs \"target\" and \"method\"");
      continue;
    }
    EventCall call;
    Object* obj = ctx.ResolveObject(*target);
    if (!obj) {
      if (target->is_null()) ctx.Error("a call needs a target");
      continue;
    }
    call.targetObject = obj;
    call.onObject = true;
    const std::string methodName = method->get<std::string>();
    const TypeInfo* type = &TypeRegistry::Get().objectType();
    std::string componentName = "GameObject";
    if (auto comp = c.find("component"); comp != c.end()) {
      if (!comp->is_string()) {
        ctx.Error("\"component\" must be a type name");
        continue;
      }
      componentName = comp->get<std::string>();
      if (componentName != "GameObject") {
        type = TypeRegistry::Get().Find(componentName);
        if (!type || type->kind != TypeInfo::Kind::Component) {
          ctx.Error("unknown component type \"" + componentName + "\" in a call");
          continue;
        }
        Component* target = obj->GetComponent(*type);
        if (!target) {
          ctx.Error("\"" + obj->name() + "\" has no " + componentName + " for " + methodName);
          continue;
        }
        call.targetComponent = target;
        call.onObject = false;
      }
    }
    call.method = type->FindMethod(methodName);
    if (!call.method) {
      ctx.Error(componentName + " has no entry point \"" + methodName + "\"");
      continue;
    }
    auto arg = c.find("arg");
    if (arg == c.end()) {
      if (call.method->arg != ArgKind::None) {
        if (call.method->arg == dynamicKind) {
          call.dynamic = true;
        } else {
          ctx.Error(componentName + "." + methodName + " needs an argument (" + ArgKindName(call.method->arg) + ")");
          continue;
        }
      }
    } else if (call.method->arg == ArgKind::None) {
      ctx.Error(componentName + "." + methodName + " takes no argument");
      continue;
    } else if (!ReadArg(*arg, call.method->arg, call.method->argType(), call.arg, ctx)) {
      continue;
    }
    call.describe = obj->name() + "/" + componentName + "." + methodName;
    out.push_back(std::move(call));
  }
}

Json WriteCalls(const std::vector<EventCall>& calls) {
  Json a = Json::array();
  for (const EventCall& c : calls) a.push_back(c.describe);
  return a;
}

Json CallsSchema() {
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
