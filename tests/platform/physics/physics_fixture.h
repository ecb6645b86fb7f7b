// Physics test fixture: a fresh headless world, helpers that build bodies and colliders, steps of
// exactly one physics step each, and a recorder of the physics reports an object hears.
#pragma once

#include <string>
#include <vector>

#include "platform/physics/physics.h"
#include "support/headless.h"

namespace wisp::testing {

// Records every physics report its object receives, as "Enter:<other object name>" and so on.
class PhysicsRecorder : public Component {
 public:
  std::vector<std::string> events;
  std::vector<Collision> collisions;
  std::vector<float> jointBreaks;

  void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
  void OnTriggerStay(Collider& other) override { Note("Stay", other); }
  void OnTriggerExit(Collider& other) override { Note("Exit", other); }
  void OnCollisionEnter(const Collision& c) override {
    events.push_back("CollisionEnter:" + c.gameObject->name());
    collisions.push_back(c);
  }
  void OnCollisionExit(const Collision& c) override { events.push_back("CollisionExit:" + c.gameObject->name()); }
  void OnJointBreak(float force) override { jointBreaks.push_back(force); }

  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
  }

 private:
  void Note(const char* kind, Collider& other) { events.push_back(std::string(kind) + ":" + other.gameObject().name()); }
};

class PhysicsTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Physics::ResetSettings();
  }
  void TearDown() override {
    HeadlessTest::TearDown();
    Physics::ResetSettings();
  }

  // Frames of exactly one physics step (0.02 s) each.
  void Steps(int n) { Step(n, Time::fixedDeltaTime()); }

  static Object& Box(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1)) {
    Object& o = Object::Create(name);
    o.transform().SetPosition(position);
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
  }
  static Object& Ball(const std::string& name, const Vec3& position, float radius = 0.5f) {
    Object& o = Object::Create(name);
    o.transform().SetPosition(position);
    o.AddComponent<SphereCollider>().SetRadius(radius);
    return o;
  }
  // A dynamic body with gravity off: it only moves as told.
  static Rigidbody& Floating(Object& o) {
    Rigidbody& rb = o.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetAngularDrag(0);
    return rb;
  }
  static Rigidbody& Kinematic(Object& o) {
    Rigidbody& rb = o.AddComponent<Rigidbody>();
    rb.SetIsKinematic(true);
    return rb;
  }
  static Object& Trigger(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1)) {
    Object& o = Box(name, position, size);
    o.GetComponent<BoxCollider>()->SetIsTrigger(true);
    return o;
  }
  static Object& Floor() { return Box("Floor", {0, -0.5f, 0}, {20, 1, 20}); }
};

}  // namespace wisp::testing
