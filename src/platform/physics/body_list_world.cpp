#include "platform/physics/body_list_world.h"

namespace wisp::physics_detail {

void BodyListWorld::addRigidBody(btRigidBody* body) {
  const int before = m_nonStaticRigidBodies.size();
  btDiscreteDynamicsWorld::addRigidBody(body);
  NoteAdded(before);
}

void BodyListWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  const int before = m_nonStaticRigidBodies.size();
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  NoteAdded(before);
}

void BodyListWorld::NoteAdded(int before) {
  if (m_nonStaticRigidBodies.size() > before) slots_[m_nonStaticRigidBodies[before]] = before;
}

// Swaps the last body into the leaving one's place, as Bullet does once it has found it.
void BodyListWorld::removeRigidBody(btRigidBody* body) {
  auto it = slots_.find(body);
  if (it != slots_.end()) {
    const int slot = it->second;
    slots_.erase(it);
    const int last = m_nonStaticRigidBodies.size() - 1;
    if (slot != last) {
      m_nonStaticRigidBodies.swap(slot, last);
      slots_[m_nonStaticRigidBodies[slot]] = slot;
    }
    m_nonStaticRigidBodies.pop_back();
  }
  btCollisionWorld::removeCollisionObject(body);
}

// Bullet's own would first carry each pose forward by the time left over from the fixed steps,
// which is none when the world is stepped by whole steps, and the game's motion states read the
// body's own pose anyway.
void BodyListWorld::synchronizeMotionStates() {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
    if (btMotionState* state = body->getMotionState()) state->setWorldTransform(body->getWorldTransform());
  }
}

void BodyListWorld::saveKinematicState(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isKinematicObject() && body->getActivationState() != ISLAND_SLEEPING) body->saveKinematicState(timeStep);
  }
}

bool BodyListWorld::BodyListConsistent() const {
  if (static_cast<int>(slots_.size()) != m_nonStaticRigidBodies.size()) return false;
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    auto it = slots_.find(m_nonStaticRigidBodies[i]);
    if (it == slots_.end() || it->second != i) return false;
  }
  return true;
}

}  // namespace wisp::physics_detail
