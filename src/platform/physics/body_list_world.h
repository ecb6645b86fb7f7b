// Bullet's dynamics world, taking a body out of its list of moving bodies in constant time. Bullet
// searches that list from the start for every body removed, so a big level of bodies took time
// growing with the square of its size to tear down. After a step it tells each awake body's motion
// state where the body is now, without working out a pose between steps: the game steps once a
// frame and draws the pose the step left. Before a step it looks for kinematic bodies among the
// moving ones only, not among every object: the layer never makes a static object kinematic in
// place (a body changing kind is taken out and added again).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <unordered_map>

namespace wisp::physics_detail {

class BodyListWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;
  void synchronizeMotionStates() override;

  // Whether the list of moving bodies and its index agree (for checks).
  bool BodyListConsistent() const;

 protected:
  void saveKinematicState(btScalar timeStep) override;

 private:
  void NoteAdded(int before);

  std::unordered_map<const btRigidBody*, int> slots_;  // each moving body's place in the list
};

}  // namespace wisp::physics_detail
