/*
 * Builds the objects the prop tests act on: plain boxes, rigid bodies, possessable things and a
 * ghost. Each builder creates a fresh object and returns the component a test works with, and
 * Thing() is built on Body(). Possess() then joins a ghost and a thing by running the game
 * forward.
 */
#include "props/props_fixture.h"

#include "platform/physics/physics.h"

namespace wisp::testing {

void PropsFixture::TearDown() {
  Physics::ResetSettings();
  LevelFixture::TearDown();
}

Rigidbody& PropsFixture::Body(const std::string& name, const Vec3& at, bool gravity, bool kinematic,
                              const Vec3& size) {
  Object& o = Object::Create(name);
  o.transform().SetPosition(at);
  Rigidbody& body = o.AddComponent<Rigidbody>();
  body.SetUseGravity(gravity);
  body.SetIsKinematic(kinematic);
  o.AddComponent<BoxCollider>().SetSize(size);
  return body;
}

BoxCollider& PropsFixture::Box(const std::string& name, const Vec3& at, const Vec3& size, bool trigger) {
  Object& o = Object::Create(name);
  o.transform().SetPosition(at);
  BoxCollider& box = o.AddComponent<BoxCollider>();
  box.SetSize(size);
  box.SetIsTrigger(trigger);
  return box;
}

GhostCharacter& PropsFixture::Ghost(const Vec3& at) {
  Object& o = Object::Create("Ghost");
  // The object stays inactive while it is put together, so the ghost comes to life with its body,
  // collider and position already in place.
  o.SetActive(false);
  o.transform().SetPosition(at);
  Rigidbody& body = o.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  body.SetIsKinematic(true);
  o.AddComponent<SphereCollider>().SetRadius(0.3f);
  GhostCharacter& ghost = o.AddComponent<GhostCharacter>();
  o.SetActive(true);
  gm->currentMainCharacter = &ghost;
  return ghost;
}

Possessable& PropsFixture::Thing(const std::string& name, const Vec3& at) {
  Rigidbody& body = Body(name, at, false, true);
  return body.gameObject().AddComponent<Possessable>();
}

void PropsFixture::Possess(GhostCharacter& ghost, Possessable& thing) {
  ghost.PossessSpecificElement(&thing);
  // Half a second of frames lets the possession play out before the test goes on.
  Step(30);
}

}  // namespace wisp::testing
