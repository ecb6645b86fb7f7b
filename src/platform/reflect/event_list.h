// Event lists: the calls a level author wired (target object, component, entry point, argument),
// bound when the content is loaded, plus listeners that code adds. Invoking runs the authored
// calls in order, then the listeners. Content form:
//   "OnStartLevel": [
//     {"target": {"ref": "door"}, "component": "Animator", "method": "SetTrigger", "arg": "Open"},
//     {"target": {"ref": "lamp"}, "method": "SetActive", "arg": false}   // no component: the object
//   ]
// In a typed list (EventListOf<float>, EventListOf<Vec2> and the like) a call that gives no "arg" to a method taking
// the list's argument type receives the value the list is invoked with.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/reflect/codec.h"
#include "platform/reflect/value.h"
#include "platform/scene/handle.h"

namespace wisp {

class Object;
class Component;
struct MethodInfo;

struct EventCall {
  Ref<Object> targetObject;
  Ref<Component> targetComponent;
  bool onObject = true;  // the call goes to the object itself (SetActive and the like)
  const MethodInfo* method = nullptr;
  Value arg;
  bool dynamic = false;  // takes the list's invoke argument
  std::string describe;  // "door/Animator.SetTrigger", for logs
};

class EventListBase {
 public:
  const std::vector<EventCall>& calls() const { return calls_; }
  std::vector<EventCall>& mutableCalls() { return calls_; }
  int listenerCount() const { return static_cast<int>(listenerCount_); }
  bool empty() const { return calls_.empty() && listenerCount_ == 0; }

 protected:
  void InvokeCalls(const Value* dynamicArg) const;
  std::vector<EventCall> calls_;
  size_t listenerCount_ = 0;
};

template <class... Args>
class EventListOf : public EventListBase {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener. A listener with an owner is skipped once the owner is gone.
  int AddListener(Listener fn, Component* owner = nullptr) {
    listeners_.push_back({nextId_, Ref<Component>(owner), owner != nullptr, std::move(fn)});
    listenerCount_ = listeners_.size();
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    listenerCount_ = listeners_.size();
  }
  void RemoveListenersOf(const Component* owner) {
    std::erase_if(listeners_, [owner](const Entry& e) { return e.hasOwner && e.owner.get() == owner; });
    listenerCount_ = listeners_.size();
  }
  void RemoveAllListeners() {
    listeners_.clear();
    listenerCount_ = 0;
  }

  void Invoke(Args... args) const {
    if constexpr (sizeof...(Args) == 1) {
      Value v = ToValue(args...);
      InvokeCalls(&v);
    } else {
      InvokeCalls(nullptr);
    }
    // Listeners may add or remove listeners while the list runs: run over a copy.
    auto snapshot = listeners_;
    for (const Entry& e : snapshot)
      if (!e.hasOwner || e.owner) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Ref<Component> owner;
    bool hasOwner;
    Listener fn;
  };
  template <class A>
  static Value ToValue(const A& a) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, int> || std::is_same_v<D, float> ||
                  std::is_same_v<D, std::string> || std::is_same_v<D, Vec2>)
      return Value(a);
    else if constexpr (std::is_same_v<D, double>)
      return Value(static_cast<float>(a));
    else if constexpr (std::is_same_v<D, Object*>)
      return Value(Ref<Object>(a));
    else if constexpr (std::is_pointer_v<D>)
      return Value(Ref<Component>(a));
    else
      return Value();
  }
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

using EventList = EventListOf<>;

namespace event_detail {
// Reads authored calls; `dynamicKind` is the list's argument kind (None for plain lists).
void ReadCalls(const Json& v, std::vector<EventCall>& out, ArgKind dynamicKind, ReadContext& ctx);
Json WriteCalls(const std::vector<EventCall>& calls);
Json CallsSchema();
template <class... Args>
constexpr ArgKind DynamicKind() {
  if constexpr (sizeof...(Args) == 1) return ArgKindOf<Args...>();
  else return ArgKind::None;
}
}  // namespace event_detail

template <class... Args>
struct Codec<EventListOf<Args...>> {
  static const char* TypeName() { return "event list"; }
  static void Read(const Json& v, EventListOf<Args...>& out, ReadContext& ctx) {
    event_detail::ReadCalls(v, out.mutableCalls(), event_detail::DynamicKind<Args...>(), ctx);
  }
  static Json Write(const EventListOf<Args...>& e) { return event_detail::WriteCalls(e.calls()); }
  static Json Schema() { return event_detail::CallsSchema(); }
};

}  // namespace wisp
