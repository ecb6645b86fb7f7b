// The possessable things of the scene that have woken (their objects have been active) and are
// not destroyed, in the order they woke. The ghost's search asks the physics world about their
// colliders alone instead of about every collider around it.
#pragma once

#include <vector>

namespace wisp {

class Possessable;

class PossessableRegistry {
 public:
  static void Add(Possessable& p);
  static void Remove(Possessable& p);
  static const std::vector<Possessable*>& All();

 private:
  static void Compact();
};

}  // namespace wisp
