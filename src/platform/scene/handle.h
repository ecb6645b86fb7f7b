// Generational handles. Every object and component owns a slot in one process-wide table; a
// Ref<T> names the slot and its generation, so it reads as empty the moment its target is gone.
// Refs are the only way one piece of the game holds on to another.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace wisp {

class Handled {
 public:
  Handled();
  virtual ~Handled();
  Handled(const Handled&) = delete;
  Handled& operator=(const Handled&) = delete;

  uint32_t handleIndex() const { return index_; }
  uint32_t handleGeneration() const { return generation_; }

 private:
  uint32_t index_;
  uint32_t generation_;
};

namespace handles {
struct Slot {
  Handled* target = nullptr;
  uint32_t generation = 1;
};
extern std::vector<Slot> g_slots;
inline Handled* Lookup(uint32_t index, uint32_t generation) {
  if (generation == 0 || index >= g_slots.size()) return nullptr;
  const Slot& s = g_slots[index];
  return s.generation == generation ? s.target : nullptr;
}
}  // namespace handles

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) {
      index_ = target->handleIndex();
      generation_ = target->handleGeneration();
    }
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return static_cast<T*>(handles::Lookup(index_, generation_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool empty() const { return get() == nullptr; }
  void reset() { index_ = generation_ = 0; }

  // A checked down-cast: empty when the target is gone or is not a U.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace wisp
