// Props that act on bodies through the physics step: the hover controller, pushers, extra gravity,
// launches, water, throws, jumps, joints and the body utilities.
#include "platform/physics/joint.h"
#include "props/auto_impulse.h"
#include "props/custom_gravity.h"
#include "props/joint_tools.h"
#include "props/jump_to_target.h"
#include "props/keep_at_height.h"
#include "props/props_fixture.h"
#include "props/pusher_controller.h"
#include "props/rigidbody_utils.h"
#include "props/throw_behaviour.h"
#include "props/water_behaviour.h"

namespace wisp {
namespace {

using testing::PropsFixture;

// Each test sets up bodies and plain marker objects, attaches the prop under test, runs frames and
// compares the speed or place that results. Step counts frames, while forces act in physics steps,
// so the tests either work from Time::fixedTime() or allow a few spare frames before reading a
// speed. Bodies have no gravity unless a test asks for it, which leaves the prop as the source of
// the motion. Tests that loop over two variants reuse one scene and remove their objects at the
// end of each pass.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Angles are in degrees. The object has no body or collider, so it can mark a target or act as a
// parent without disturbing the physics.
Object& Marker(const Vec3& at, const Vec3& euler = Vec3(0)) {
  Object& o = Object::Create("Marker");
  o.transform().SetPosition(at);
  o.transform().SetEulerAngles(euler);
  return o;
}

// --- hover ---------------------------------------------------------------------------------

struct HoverCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  bool gravity;
  float start;
};

class HoverTest : public PropsFixture, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(HoverTest, PositiveGainsSettleTheBodyAtTheTargetHeight) {
  const HoverCase c = GetParam();
  Rigidbody& body = Body("Drone", Vec3(0, c.start, 0), c.gravity);
  body.SetMass(2);
  Object& target = Marker(Vec3(0, 3, 0));
  KeepAtHeight& hover = body.gameObject().AddComponent<KeepAtHeight>();
  hover.targetHeight = &target;
  hover.Kp = 40;
  hover.Ki = 0.2f;
  hover.Kd = 12;  // damping ratio about 0.67 on 2 kg
  // Both extremes start at the initial height, so the bounds below cover the whole path, first
  // frame included.
  float lowest = c.start, highest = c.start;
  for (int i = 0; i < 60 * 6; ++i) {
    Step();
    lowest = std::min(lowest, body.position().y);
    highest = std::max(highest, body.position().y);
  }
  // A force of 40 times the error would need an error of about 0.49 to carry the 19.6 N weight of
  // 2 kg, far outside this tolerance. The case with gravity therefore checks that the weight is
  // made up for, not just that the body comes to rest.
  EXPECT_NEAR(body.position().y, 3, 0.03);
  EXPECT_NEAR(body.velocity().y, 0, 0.05);
  // Damped: a small overshoot, no growing swings.
  EXPECT_LT(highest, std::max(c.start, 3.0f) + 0.3f);
  // Starting at 1, the body must stay between 0.7 and 3.3; starting at 5, between 2.7 and 5.3.
  EXPECT_GT(lowest, std::min(c.start, 3.0f) - 0.3f);
  EXPECT_NEAR(body.position().x, 0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Bodies, HoverTest,
                         ::testing::Values(HoverCase{"WithGravityFromBelow", true, 1},
                                           HoverCase{"WithoutGravityFromAbove", false, 5}),
                         [](const ::testing::TestParamInfo<HoverCase>& info) { return std::string(info.param.name); });

TEST_F(PropsFixture, TheHoverForceIsLimitedTo200Newtons) {
  Rigidbody& body = Body("Drone", Vec3(0, -100, 0), false);
  Object& target = Marker(Vec3(0, 100, 0));
  KeepAtHeight& hover = body.gameObject().AddComponent<KeepAtHeight>();
  hover.targetHeight = &target;
  // The target is 200 units up, so the gain asks for 200,000 N, far above the limit.
  hover.Kp = 1000;
  Step(2);  // at least one physics step
  // Two frames may hold one physics step or more, so the number of steps is worked out from the
  // physics clock. Rounding removes the small error of the division. On 1 kg each step at the
  // limit adds 200 times the step length to the speed.
  const float steps = static_cast<float>(std::round(Time::fixedTime() / Time::fixedDeltaTime()));
  EXPECT_NEAR(body.velocity().y, 200 * Time::fixedDeltaTime() * steps, 0.05);
}

// --- pushes and forces ---------------------------------------------------------------------

TEST_F(PropsFixture, APusherPushesItsBodyWhileInsideAndOnceArmedForGood) {
  for (bool keepOn : {false, true}) {
    // The zone reaches 1 unit from the origin each way, so a crate parked at z 30 is well outside
    // it.
    BoxCollider& zone = Box("Pusher", Vec3(0), Vec3(2), true);
    PusherController& pusher = zone.gameObject().AddComponent<PusherController>();
    zone.transform().SetEulerAngles(Vec3(0, 90, 0));  // pushes along +x
    pusher.pushForce = 0.05f;
    pusher.keepAplyingForceUntilDeactivated = keepOn;
    Rigidbody& crate = Body("Crate", Vec3(0, 0, 30));
    pusher.reactionBody = &crate;
    Rigidbody& other = Body("Other", Vec3(0));
    Step(4);  // another body inside is ignored
    EXPECT_FALSE(pusher.activated);
    EXPECT_FLOAT_EQ(other.velocity().x, 0);
    // The crate is about to be placed at this same point, and two overlapping bodies would push
    // each other apart and spoil the speed check.
    Destroy(other.gameObject());
    crate.SetPosition(Vec3(0));
    Step(4);
    EXPECT_TRUE(pusher.activated);
    EXPECT_GT(crate.velocity().x, 0);
    crate.SetPosition(Vec3(0, 0, 30));  // out of the zone; the last push lands in the next step
    Step(4);
    // Read after four frames, when the last push from inside has landed. Any gain during the next
    // ten frames must come from a pusher that stays armed.
    const float outside = crate.velocity().x;
    Step(10);
    if (keepOn) EXPECT_GT(crate.velocity().x, outside + 0.2f);
    else EXPECT_NEAR(crate.velocity().x, outside, 1e-3);
    // Disabling is what ends the push of an armed pusher. In the pass that is not armed the speed
    // is steady already and must stay so.
    pusher.SetEnabled(false);
    Step(4);
    const float stopped = crate.velocity().x;
    Step(10);
    EXPECT_NEAR(crate.velocity().x, stopped, 1e-3);
    Destroy(zone.gameObject());
    Destroy(crate.gameObject());
    Step();
  }
}

TEST_F(PropsFixture, ExtraGravityAddsItsAccelerationToNormalGravity) {
  Rigidbody& light = Body("Feather", Vec3(0, 100, 0), true);
  Rigidbody& heavy = Body("Anvil", Vec3(5, 100, 0), true);
  heavy.gameObject().AddComponent<CustomGravity>().extraGravity = 5;
  Step(60);
  // The expected speeds use the time physics has really run, not the frame count. After a full
  // second they would be about -9.81 and -14.81.
  const float t = static_cast<float>(Time::fixedTime());
  EXPECT_NEAR(light.velocity().y, -9.81f * t, 0.05);
  EXPECT_NEAR(heavy.velocity().y, -(9.81f + 5) * t, 0.05);
}

TEST_F(PropsFixture, ALaunchPushesAlongTheObjectsOwnAxisAndDetachesIt) {
  Object& shelf = Marker(Vec3(2, 0, 0), Vec3(0, 90, 0));
  Rigidbody& can = Body("Can", Vec3(2, 1, 0), false, /*kinematic=*/true);
  can.SetMass(2);
  can.transform().SetEulerAngles(Vec3(0, 90, 0));
  // Parented with its world pose kept, so the later position check shows that detaching does not
  // move the can.
  can.transform().SetParent(&shelf.transform(), true);
  AutoImpulse& launch = can.gameObject().AddComponent<AutoImpulse>();
  launch.axis = Vec3(0, 0, 1);
  // An impulse of 6 on 2 kg gives a speed of 3.
  launch.pushForce = 6;
  launch.Activate();
  EXPECT_EQ(can.transform().parent(), nullptr);
  ExpectNear(can.transform().position(), Vec3(2, 1, 0));
  // A kinematic body ignores impulses, so the launch has to release it first.
  EXPECT_FALSE(can.isKinematic());
  Step(2);
  ExpectNear(can.velocity(), Vec3(3, 0, 0), 1e-3f);  // its forward is world +x
}

TEST_F(PropsFixture, WaterLiftsOnlyListedBodiesBelowItsSurface) {
  BoxCollider& water = Box("Water", Vec3(0, 0, 0), Vec3(10, 4, 10), true);
  WaterBehaviour& pond = water.gameObject().AddComponent<WaterBehaviour>();
  pond.buoyancyForce = 3;
  Rigidbody& duck = Body("Duck", Vec3(-2, -1, 0));
  Rigidbody& stone = Body("Stone", Vec3(0, -1, 0));
  // Each body tests one condition. The duck is listed and below the surface, the stone is below
  // but not listed, and the bird is listed but above. The trigger itself spans y -2 to 2, so being
  // inside it is not enough to be lifted.
  Rigidbody& bird = Body("Bird", Vec3(2, 1, 0));  // inside the trigger, above the surface
  pond.affectedBodies = {&duck, &bird};
  Step(31);
  EXPECT_GT(duck.velocity().y, 0.5f);
  EXPECT_FLOAT_EQ(stone.velocity().y, 0);
  EXPECT_FLOAT_EQ(bird.velocity().y, 0);
}

// --- throws and jumps ----------------------------------------------------------------------

TEST_F(PropsFixture, AThrowArcsToTheTargetAndThenHidesOrHandsTheProjectileToPhysics) {
  // Made once, before the loop, because the thrower of each pass holds a pointer to it. The ball
  // starts kinematic, so it stays in the hand instead of falling.
  Prefab ball("test/Ball", "ball.json",
              Json::parse(R"({"name": "Ball", "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                                                      {"type": "SphereCollider", "radius": 0.2}]})"));
  for (bool deactivate : {true, false}) {
    Object& hand = Marker(Vec3(0, 1, 0));
    // Unturned, the target faces +z while the throw travels along +x. The speed checked after the
    // hit can then be told apart from the speed of flight.
    Object& target = Marker(Vec3(4, 0, 0), Vec3(0, 0, 0));
    ThrowBehaviour& thrower = hand.AddComponent<ThrowBehaviour>();
    thrower.throwerTransform = &hand;
    thrower.projectile = TemplateRef{"test/Ball", &ball};
    thrower.projectileSpawnOffset = Vec3(0, 0.5f, 0);
    thrower.target = &target;
    thrower.deactivateProjectile = deactivate;
    WireProbe(thrower.OnProjectileHit, "hit");
    thrower.InstantiateProjectile();
    // Kept as a plain pointer because the thrower lets go of loadedProjectile once the throw ends,
    // and the checks below still need the object.
    Object* projectile = thrower.loadedProjectile.get();
    ASSERT_NE(projectile, nullptr);
    EXPECT_EQ(projectile->transform().parent(), &hand.transform());
    ExpectNear(projectile->transform().position(), Vec3(0, 1.5f, 0));
    thrower.ThrowProjectile();
    EXPECT_EQ(projectile->transform().parent(), nullptr);
    float peak = 0;
    // The flight takes about 0.6 s, or 36 frames: no hit after 34, one after 37.
    for (int i = 0; i < 34; ++i) {
      Step();
      peak = std::max(peak, projectile->transform().position().y);
    }
    EXPECT_EQ(probe->Count("hit"), 0);
    Step(3);
    EXPECT_EQ(probe->Count("hit"), 1);
    EXPECT_GT(peak, 1.5f);
    EXPECT_FALSE(thrower.loadedProjectile);
    if (deactivate) {
      EXPECT_FALSE(projectile->activeSelf());
    } else {
      Rigidbody* body = projectile->GetComponent<Rigidbody>();
      EXPECT_FALSE(body->isKinematic());
      Step(2);
      EXPECT_NEAR(body->velocity().z, 2, 0.05);  // 2 N·s along the target's forward, 1 kg
    }
    thrower.ThrowProjectile();  // nothing in hand: nothing happens
    // The probe outlives the pass, so its calls are cleared or the second pass would count the
    // first one's hit.
    probe->calls.clear();
    Destroy(hand);
    Destroy(target);
    Destroy(*projectile);
    Step();
  }
}

TEST_F(PropsFixture, AJumpToATargetLandsOnItKinematicAndTurned) {
  Rigidbody& frog = Body("Frog", Vec3(0), true);
  Object& lily = Marker(Vec3(3, 1, 2), Vec3(0, 90, 0));
  Object& launcher = Object::Create("Launcher");
  // Inactive while its fields are filled in, since jumpOnStart begins the jump once the object is
  // active.
  launcher.SetActive(false);
  JumpToTarget& jump = launcher.AddComponent<JumpToTarget>();
  jump.origin = &frog.gameObject();
  jump.targetPoint = &lily;
  jump.copyTargetRotation = true;
  jump.customEase = Ease::Linear;
  jump.jumpOnStart = true;
  WireProbe(jump.onJumpEnd, "landed");
  launcher.SetActive(true);
  Step(2);
  // The jump moves the frog itself, and a kinematic body is not pulled down by gravity on the way.
  EXPECT_TRUE(frog.isKinematic());
  float peak = 0;
  // With the 2 frames before, this makes 58, just short of the 1 s jump; 4 more take it past the
  // end.
  for (int i = 0; i < 56; ++i) {
    Step();
    peak = std::max(peak, frog.transform().position().y);
  }
  EXPECT_EQ(probe->Count("landed"), 0);
  Step(4);
  EXPECT_EQ(probe->Count("landed"), 1);
  EXPECT_GT(peak, 3);  // arc of 3 over the straight line
  ExpectNear(frog.transform().position(), Vec3(3, 1, 2));
  // The angle of the forward vector about y: facing +x gives atan2(1, 0), which is 90 degrees, the
  // target's own turn.
  EXPECT_NEAR(glm::degrees(std::atan2(frog.transform().forward().x, frog.transform().forward().z)), 90, 0.5);
}

TEST_F(PropsFixture, AJumpWithoutAnOriginJumpsItsOwnObject) {
  Object& self = Marker(Vec3(0));
  Object& spot = Marker(Vec3(0, 0, 2));
  JumpToTarget& jump = self.AddComponent<JumpToTarget>();
  jump.targetPoint = &spot;
  // Half a second is 30 frames, so 32 are enough to land. The object has no body, so the jump must
  // also work on a bare transform.
  jump.time = 0.5f;
  jump.DoJumpTo();
  Step(32);
  ExpectNear(self.transform().position(), Vec3(0, 0, 2));
}

// --- joints and body utilities -------------------------------------------------------------

TEST_F(PropsFixture, JointToolsBreakReanchorReconnectAndRemoveJoints) {
  Rigidbody& lamp = Body("Lamp", Vec3(0, 2, 0), true);
  Rigidbody& hook = Body("Hook", Vec3(0, 3, 0), false, true);
  Rigidbody& other = Body("Other", Vec3(2, 3, 0), false, true);
  HingeJoint& joint = lamp.gameObject().AddComponent<HingeJoint>();
  joint.connectedBody = &hook;
  JointController& controller = lamp.gameObject().AddComponent<JointController>();
  // The controller was never told its joint; it picks up the one on its own object, which is why
  // the joint is added first.
  EXPECT_EQ(controller.joint.get(), &joint);
  Step(3);
  controller.ResetAnchorPoint();
  EXPECT_FALSE(joint.autoConfigureConnectedAnchor);
  ExpectNear(joint.connectedAnchor, Vec3(0));
  controller.SetConnectedBody(&other);
  EXPECT_EQ(joint.connectedBody.get(), &other);
  JointBreaker& breaker = lamp.gameObject().AddComponent<JointBreaker>();
  breaker.breakingJoint = &joint;
  breaker.BreakJoint();
  // The joint is looked up a frame after the break, once its removal has gone through.
  Step();
  EXPECT_EQ(lamp.GetComponent<Joint>(), nullptr);
  Step(30);
  // Half a second of free fall gives about -4.9, so -2 leaves room while ruling out a lamp that
  // still hangs.
  EXPECT_LT(lamp.velocity().y, -2);  // falls freely
  controller.DestroyJoint();         // nothing left to remove
  breaker.BreakJoint();
}

TEST_F(PropsFixture, BodyUtilitiesChangeLocksAndThrowTowardsATarget) {
  Rigidbody& crate = Body("Crate", Vec3(0), false, true);
  crate.SetConstraints(RigidbodyConstraints::FreezeAll);
  RigidbodyUtils& utils = crate.gameObject().AddComponent<RigidbodyUtils>();
  utils.UnfreezeConstrains();
  EXPECT_EQ(crate.constraints(), RigidbodyConstraints::None);
  utils.UnfreezeConstrainsButZ();
  EXPECT_EQ(crate.constraints(), RigidbodyConstraints::FreezePositionZ);
  // The target lies along z, so the lock set just above would hold the crate against the impulse.
  utils.UnfreezeConstrains();
  Object& target = Marker(Vec3(0, 0, 4));
  // The impulse is the vector from crate to target, so a target twice as far away would give twice
  // the speed.
  utils.AddImpulse(&target);
  EXPECT_FALSE(crate.isKinematic());
  Step(2);
  EXPECT_NEAR(glm::length(crate.velocity()), 4, 1e-3);  // 4 N·s on 1 kg, not normalised
  EXPECT_GT(glm::length(crate.angularVelocity()), 0);
}

TEST_F(PropsFixture, FreezingAfterAHeightMoveLocksOnlyTheHeight) {
  Rigidbody& crate = Body("Crate", Vec3(1, 0, 0), true);
  Object& shelf = Marker(Vec3(0, 2, 0));
  RigidbodyUtils& utils = crate.gameObject().AddComponent<RigidbodyUtils>();
  utils.FreezeYPosAfterYMove(&shelf);
  EXPECT_TRUE(crate.isKinematic());
  // 16 frames are about 0.27 s, by which time the move is over and the body is back under physics.
  Step(16);
  EXPECT_NEAR(crate.transform().position().y, 2, 1e-4);
  EXPECT_FALSE(crate.isKinematic());
  EXPECT_EQ(crate.constraints(), RigidbodyConstraints::FreezePositionY);
  // Without the lock, half a second of gravity would drop the crate by about 1.2 units.
  Step(30);
  EXPECT_NEAR(crate.transform().position().y, 2, 1e-3);  // gravity no longer moves it
}

TEST_F(PropsFixture, AThingCanBeCarriedByTheGhostOrLoseItsBody) {
  GhostCharacter& ghost = Ghost(Vec3(3, 1, 3));
  Rigidbody& hat = Body("Hat", Vec3(0), false, true);
  // The object is remembered separately because the hat reference is no longer valid once the body
  // has been destroyed.
  Object& hatObject = hat.gameObject();
  // A scale of 2, and a ghost away from the origin, make the resets to scale 1 and local position
  // 0 visible.
  hat.transform().SetLocalScale(Vec3(2));
  RigidbodyUtils& utils = hat.gameObject().AddComponent<RigidbodyUtils>();
  utils.SetParentOfMainCharacter();
  EXPECT_EQ(hat.transform().parent(), &ghost.transform());
  ExpectNear(hat.transform().localPosition(), Vec3(0));
  ExpectNear(hat.transform().localScale(), Vec3(1));
  utils.DestroyRBody();
  Step();
  EXPECT_EQ(hatObject.GetComponent<Rigidbody>(), nullptr);
}

}  // namespace
}  // namespace wisp
