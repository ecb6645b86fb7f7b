/*
 * Builds prefabs from JSON text, instantiates them and checks that the physics components carry
 * the authored values. It also looks up the methods that event lists call by name, and takes
 * constraints through reading, writing and reading again. Load problems are looked for in the
 * fixture's log, which has to stay empty for good content. The last test empties the world and
 * fills it again, to show that nothing of the old scene stays behind.
 */
#include "physics_fixture.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/type_registry.h"

namespace wisp::testing {
namespace {

using PhysicsContentTest = PhysicsTest;

TEST_F(PhysicsContentTest, BodiesAndCollidersAreAuthoredByName) {
  const Prefab prefab("Test/Crate", "", Json::parse(R"({
    "name": "Crate", "position": [0, 4, 0],
    "components": [
      {"type": "Rigidbody", "mass": 3, "isKinematic": true,
       "constraints": "FreezePositionX|FreezeRotation", "collisionDetectionMode": "ContinuousDynamic"},
      {"type": "BoxCollider", "size": [1, 2, 1], "center": [0, 1, 0], "isTrigger": false},
      {"type": "HingeJoint", "axis": [0, 1, 0], "useLimits": true, "limits": {"min": -10, "max": 80},
       "breakForce": 500}
    ],
    "children": [{"name": "Sensor", "components": [{"type": "SphereCollider", "radius": 2, "isTrigger": true}]}]
  })"));
  Object* crate = Instantiate(prefab);
  ASSERT_NE(crate, nullptr);
  // The streamed message is evaluated on failure alone, so front() is not called on an empty log.
  EXPECT_TRUE(log.empty()) << log.front();
  auto* rb = crate->GetComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->mass(), 3);
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(rb->collisionDetectionMode(), CollisionDetectionMode::ContinuousDynamic);
  EXPECT_EQ(crate->GetComponent<BoxCollider>()->size(), Vec3(1, 2, 1));
  auto* hinge = crate->GetComponent<HingeJoint>();
  EXPECT_EQ(hinge->limits.max, 80);
  EXPECT_EQ(hinge->breakForce, 500);
  auto* sensor = crate->transform().Find("Sensor")->gameObject().GetComponent<SphereCollider>();
  EXPECT_TRUE(sensor->isTrigger());
  // The sensor's object has no Rigidbody of its own, so its collider belongs to the body on the
  // parent.
  EXPECT_EQ(sensor->attachedRigidbody(), rb);

  // The entry points that level event lists call.
  const TypeInfo* type = TypeRegistry::Get().Find("Rigidbody");
  ASSERT_NE(type, nullptr);
  // The entry point shares its name with the authored field. Invoking it with false must undo the
  // true that the prefab set.
  const MethodInfo* setKinematic = type->FindMethod("isKinematic");
  ASSERT_NE(setKinematic, nullptr);
  setKinematic->invoke(rb, Value(false));
  EXPECT_FALSE(rb->isKinematic());
  for (const char* name : {"useGravity", "WakeUp", "Sleep", "enabled"}) EXPECT_NE(type->FindMethod(name), nullptr) << name;
  EXPECT_NE(TypeRegistry::Get().Find("HingeJoint")->FindMethod("SetConnectedBody"), nullptr);
  EXPECT_NE(TypeRegistry::Get().Find("BoxCollider")->FindMethod("isTrigger"), nullptr);
}

// The json text is pasted into the prefab as it stands, so names bring their own quotes and
// numbers have none.
struct ConstraintText {
  const char* json;
  RigidbodyConstraints expected;
};

TEST_F(PhysicsContentTest, ConstraintsReadAsNamesListsOrBits) {
  // Names may be joined with a bar, with or without spaces, or given as a list. A bare number is
  // taken as the bits themselves: 10 is binary 1010, two bits for the two frozen axes.
  const ConstraintText cases[] = {
      {R"("FreezeAll")", RigidbodyConstraints::FreezeAll},
      {R"("FreezePositionY | FreezeRotationX")",
       RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX},
      {R"(["FreezePositionZ", "FreezeRotation"])",
       RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation},
      {"10", RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ},
      {"0", RigidbodyConstraints::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // The std::string comes first because two plain character pointers can't be joined with +.
    const Prefab prefab("Test/Body", "", Json::parse(std::string(R"({"components": [{"type": "Rigidbody", "constraints": )") +
                                                      c.json + "}]}"));
    Object* o = Instantiate(prefab);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetComponent<Rigidbody>()->constraints(), c.expected);
    EXPECT_TRUE(log.empty());
    // Written back in a form that reads the same.
    RigidbodyConstraints again = RigidbodyConstraints::None;
    // A minimal reading context for calling the codec without a prefab: it resolves no references
    // and just remembers that an error was reported.
    struct Quiet : ReadContext {
      void Error(std::string_view) override { failed = true; }
      bool dry() const override { return false; }
      Object* ResolveObject(const Json&) override { return nullptr; }
      Component* ResolveComponent(const Json&, const TypeInfo&) override { return nullptr; }
      const Prefab* ResolveTemplate(std::string_view) override { return nullptr; }
      bool ReferenceHasComponent(const Json&, const TypeInfo&) override { return false; }
      bool failed = false;
    } ctx;
    Codec<RigidbodyConstraints>::Read(Codec<RigidbodyConstraints>::Write(c.expected), again, ctx);
    // Needed beside the comparison: a failed read that left the value at None would otherwise pass
    // in the case that expects None.
    EXPECT_FALSE(ctx.failed);
    EXPECT_EQ(again, c.expected);
  }
}

TEST_F(PhysicsContentTest, AnUnknownConstraintNameIsALoadError) {
  const Prefab prefab("Test/Body", "",
                      Json::parse(R"({"components": [{"type": "Rigidbody", "constraints": "FreezeUp"}]})"));
  // A bad name doesn't stop the load. The object and its Rigidbody are still made, the error is
  // logged, and the constraints stay at None.
  Object* o = Instantiate(prefab);
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(LoggedContaining("unknown constraint \"FreezeUp\""));
  EXPECT_EQ(o->GetComponent<Rigidbody>()->constraints(), RigidbodyConstraints::None);
}

TEST_F(PhysicsContentTest, TheWorldEmptiesWithTheScene) {
  Floor();
  for (int i = 0; i < 5; ++i) Ball("Ball" + std::to_string(i), {0, 1.0f + static_cast<float>(i), 0}).AddComponent<Rigidbody>();
  Steps(10);
  // Five balls and the floor. The radius of 10 leaves ample room for whatever the balls moved in
  // the ten steps.
  EXPECT_EQ(Physics::OverlapSphere({0, 2, 0}, 10).size(), 6u);
  ResetWorld();  // as a scene reload does: every component destroyed
  // Asked without a step in between, so the colliders must be gone from queries as soon as the
  // reset returns.
  EXPECT_TRUE(Physics::OverlapSphere({0, 2, 0}, 10).empty());
  // The emptied world must still take in new objects: the ball falls 1.5 m and rests at its radius
  // of 0.5, which needs both the new floor and working contacts.
  Floor();
  Object& ball = Ball("Ball", {0, 2, 0});
  ball.AddComponent<Rigidbody>();
  Steps(60);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace wisp::testing
