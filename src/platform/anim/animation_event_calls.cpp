#include "platform/anim/animation_event_calls.h"

#include <optional>

#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

namespace {

// The event's argument in the form the method takes; nothing when it cannot be given.
std::optional<Value> ArgumentFor(const MethodInfo& m, const Json& arg) {
  switch (m.arg) {
    case ArgKind::None:
      if (arg.is_null()) return Value{};
      return std::nullopt;
    case ArgKind::Bool:
      if (arg.is_null()) return Value(false);
      if (arg.is_boolean()) return Value(arg.get<bool>());
      return std::nullopt;
    case ArgKind::Int:
      if (arg.is_null()) return Value(0);
      if (arg.is_number_integer()) return Value(arg.get<int>());
      return std::nullopt;
    case ArgKind::Float:
      if (arg.is_null()) return Value(0.0f);
      if (arg.is_number()) return Value(arg.get<float>());
      return std::nullopt;
    case ArgKind::String:
      if (arg.is_null()) return Value(std::string());
      if (arg.is_string()) return Value(arg.get<std::string>());
      return std::nullopt;
    case ArgKind::Vec2:
    case ArgKind::Object:
    case ArgKind::Component:
      return std::nullopt;
  }
  return std::nullopt;
}

const MethodInfo* MethodOf(const Component& c, const std::string& name) {
  return c.type() ? c.type()->FindMethod(name) : nullptr;
}

}  // namespace

void SendAnimationEvent(Object& object, const AnimationEventDef& event) {
  // A receiver may add components: only those present when the event fired receive it.
  const size_t count = object.components().size();
  for (size_t i = 0; i < count && i < object.components().size(); ++i) {
    Component* c = object.components()[i].get();
    const MethodInfo* m = MethodOf(*c, event.function);
    if (!m) continue;
    if (std::optional<Value> arg = ArgumentFor(*m, event.arg)) m->invoke(static_cast<void*>(c), *arg);
  }
}

std::string AnimationEventProblem(const Object& object, const AnimationEventDef& event) {
  std::string mismatch;
  for (const auto& c : object.components()) {
    const MethodInfo* m = MethodOf(*c, event.function);
    if (!m) continue;
    if (ArgumentFor(*m, event.arg)) return {};
    mismatch = c->type()->name + "." + event.function + " takes " + ArgKindName(m->arg) +
               (m->arg == ArgKind::Object || m->arg == ArgKind::Component ? ", which events cannot pass" : "");
  }
  if (!mismatch.empty()) return mismatch;
  return "no component of \"" + object.name() + "\" has an entry point \"" + event.function + "\"";
}

}  // namespace wisp
