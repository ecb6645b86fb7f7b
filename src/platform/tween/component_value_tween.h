// Tweens of one value of a component, read and written through the component while it lives
// (once it is gone the value reads as zero and is no longer written). The accessors are anything
// std::invoke takes with the component: a field, a method, or a function of the component.
//
//   TweenValue(*this, &NPCBehaviour::weight).To(1.0f, 0.5f);                     // a field
//   TweenValue(outline, &Outline::blurShift, &Outline::SetBlurShift).To(0.5f, 0.3f);
//   TweenValue(*this, &NPCBehaviour::BodyRotation, &NPCBehaviour::TurnBody).ToRotation(q, 1);
//
// The builders return the usual Tween; its target is still set by the caller (SetTarget).
#pragma once

#include <functional>
#include <type_traits>

#include "platform/scene/handle.h"
#include "platform/tween/tween.h"

namespace wisp {

template <class C, class Get, class Set>
class ComponentValue {
 public:
  using T = std::decay_t<std::invoke_result_t<Get&, C&>>;

  ComponentValue(C& component, Get get, Set set) : component_(&component), get_(get), set_(set) {}

  Tween To(const T& end, float duration) const { return Tweens::To(Getter(), Setter(), end, duration); }
  Tween ToAlpha(float alpha, float duration) const
    requires std::is_same_v<T, Color>
  {
    return Tweens::ToAlpha(Getter(), Setter(), alpha, duration);
  }
  Tween ToRotation(const Quat& end, float duration) const
    requires std::is_same_v<T, Quat>
  {
    return Tweens::ToRotation(Getter(), Setter(), end, duration);
  }
  Tween Jump(const Vec3& end, float jumpPower, int numJumps, float duration) const
    requires std::is_same_v<T, Vec3>
  {
    return Tweens::Jump(Getter(), Setter(), end, jumpPower, numJumps, duration);
  }

 private:
  static T Gone() {
    if constexpr (std::is_same_v<T, Quat>) return Quat(1, 0, 0, 0);
    else return T{0};
  }
  std::function<T()> Getter() const {
    return [c = component_, get = get_]() -> T {
      C* self = c.get();
      return self ? T(std::invoke(get, *self)) : Gone();
    };
  }
  std::function<void(T)> Setter() const {
    return [c = component_, set = set_](T value) {
      if (C* self = c.get()) std::invoke(set, *self, value);
    };
  }

  Ref<C> component_;
  Get get_;
  Set set_;
};

// Read through `get`, written through `set`.
template <class C, class Get, class Set>
ComponentValue<C, Get, Set> TweenValue(C& component, Get get, Set set) {
  return ComponentValue<C, Get, Set>(component, get, set);
}

// A field, read and assigned directly.
template <class C, class M, class D>
  requires(!std::is_function_v<M> && std::is_base_of_v<D, C>)
auto TweenValue(C& component, M D::*field) {
  auto assign = [field](C& self, const M& value) { self.*field = value; };
  return ComponentValue<C, M D::*, decltype(assign)>(component, field, assign);
}

}  // namespace wisp
