/*
 * Matches an animation event to component methods by name and converts its JSON argument to the
 * type each method takes. Sending and checking share MethodOf and ArgumentFor, so the check
 * accepts just what sending would deliver. A component that lacks the method or cannot take the
 * argument is skipped silently when the event is sent.
 */
#include "platform/anim/animation_event_calls.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

namespace {

// The event's argument in the form the method takes; false when it cannot be given.
bool ArgumentFor(const MethodInfo& m, const Json& arg, Value& out) {
  // An event without an argument still suits a method that takes a plain value: it gets false, 0
  // or an empty string.
  const bool none = arg.is_null();
  switch (m.arg) {
    case ArgKind::None:
      out = std::monostate{};
      // A method without parameters refuses an event that carries an argument.
      return none;
    case ArgKind::Bool:
      if (!none && !arg.is_boolean()) return false;
      out = !none && arg.get<bool>();
      return true;
    case ArgKind::Int:
      // 2 is accepted here but 2.0 is not; a Float method takes both.
      if (!none && !arg.is_number_integer()) return false;
      out = none ? 0 : arg.get<int>();
      return true;
    case ArgKind::Float:
      if (!none && !arg.is_number()) return false;
      out = none ? 0.0f : arg.get<float>();
      return true;
    case ArgKind::String:
      if (!none && !arg.is_string()) return false;
      out = none ? std::string() : arg.get<std::string>();
      return true;
    default:  // objects and components: an event has none to pass
      return false;
  }
}

const MethodInfo* MethodOf(const Component& c, const std::string& name) {
  return c.type() ? c.type()->FindMethod(name) : nullptr;
}

}  // namespace

void SendAnimationEvent(Object& object, const AnimationEventDef& event) {
  // A receiver may add components: only those present when the event fired receive it.
  const size_t count = object.components().size();
  // Indexing, not iterating, because a receiver may grow the list and move its storage. The size
  // is tested again in case the list shrank.
  for (size_t i = 0; i < count && i < object.components().size(); ++i) {
    Component* c = object.components()[i].get();
    const MethodInfo* m = MethodOf(*c, event.function);
    if (!m) continue;
    Value arg;
    if (ArgumentFor(*m, event.arg, arg)) m->invoke(*c, arg);
  }
}

std::string AnimationEventProblem(const Object& object, const AnimationEventDef& event) {
  std::string mismatch;
  for (const auto& c : object.components()) {
    const MethodInfo* m = MethodOf(*c, event.function);
    if (!m) continue;
    Value arg;
    // One component that can take the event is enough, whatever mismatches came before; otherwise
    // the last mismatch found is reported.
    if (ArgumentFor(*m, event.arg, arg)) return {};
    mismatch = c->type()->name + "." + event.function + " takes " + ArgKindName(m->arg) +
               (m->arg == ArgKind::Object || m->arg == ArgKind::Component ? ", which events cannot pass" : "");
  }
  if (!mismatch.empty()) return mismatch;
  return "no component of \"" + object.name() + "\" has an entry point \"" + event.function + "\"";
}

}  // namespace wisp
