// How core calls a subsystem built above it without including it: core declares the interface it
// needs (a small abstract struct in a core header), the subsystem's manager registers itself as the
// implementation when it wakes and unregisters when it goes, and core asks for it at the call.
// With nothing registered the call is skipped, so a bare scene plays without the subsystem.
//
//   struct HousingHooks { virtual void EnterHouse(LevelView& house) = 0; ... };   // core/housing_hooks.h
//   SubsystemHook<HousingHooks>::Register(this);                                  // housing, in Awake
//   if (HousingHooks* house = SubsystemHook<HousingHooks>::Get()) house->EnterHouse(*level);  // core
#pragma once

namespace wisp {

template <class Interface>
class SubsystemHook {
 public:
  static void Register(Interface* impl) { current_ = impl; }
  // Only the registered implementation can take itself away (a newer one may have replaced it).
  static void Unregister(Interface* impl) {
    if (current_ == impl) current_ = nullptr;
  }
  static Interface* Get() { return current_; }

 private:
  static inline Interface* current_ = nullptr;
};

}  // namespace wisp
