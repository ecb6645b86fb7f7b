// Hinged doors, lids and drawers: relative and absolute movements, out and back.
#include "props/hinge_behaviour.h"
#include "props/props_fixture.h"

namespace wisp {
namespace {

class HingeTest : public testing::PropsFixture {
 protected:
  // The door starts away from the origin and already turned by 10 degrees, so relative and
  // absolute movements end at different values. Both hinge events go to the probe, as "on" and
  // "off".
  HingeBehaviour& Hinge(MovementType type, const Vec3& movement, bool relative) {
    Object& door = Object::Create("Door");
    door.transform().SetLocalPosition(Vec3(1, 0, 0));
    door.transform().SetLocalEulerAngles(Vec3(0, 10, 0));
    HingeBehaviour& hinge = door.AddComponent<HingeBehaviour>();
    hinge.movementType = type;
    hinge.movement = movement;
    hinge.relative = relative;
    hinge.duration = 0.5f;
    WireProbe(hinge.OnHingeON, "on");
    WireProbe(hinge.OnHingeOff, "off");
    return hinge;
  }
  // Taking the yaw from the forward vector gives a signed angle from -180 to 180: a door facing -x
  // reads -90, not 270, so the table can hold plain negative values.
  static float Yaw(const Transform& t) {
    const Vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
};

struct HingeCase {
  const char* name;
  MovementType type;
  bool relative;
  float outValue, backValue;  // yaw in degrees, or local z
};

class HingeMovesTest : public HingeTest, public ::testing::WithParamInterface<HingeCase> {};

TEST_P(HingeMovesTest, OutThenBack) {
  const HingeCase& c = GetParam();
  const Vec3 movement = c.type == MovementType::LocalRotate ? Vec3(0, 90, 0) : Vec3(0, 0, 2);
  HingeBehaviour& hinge = Hinge(c.type, movement, c.relative);
  auto value = [&] {
    return c.type == MovementType::LocalRotate ? Yaw(hinge.transform()) : hinge.transform().localPosition().z;
  };
  hinge.Trigger();
  EXPECT_TRUE(hinge.hinged);
  // At 60 frames a second, 20 frames are a third of a second, short of the half second duration;
  // the 12 after them make 32, just past its end.
  Step(20);
  EXPECT_EQ(probe->Count("on"), 0);
  Step(12);
  EXPECT_NEAR(value(), c.outValue, 0.05);
  EXPECT_EQ(probe->Names(), (std::vector<std::string>{"on"}));
  hinge.Trigger();
  EXPECT_FALSE(hinge.hinged);
  Step(32);
  EXPECT_NEAR(value(), c.backValue, 0.05);
  EXPECT_EQ(probe->Names(), (std::vector<std::string>{"on", "off"}));
  if (c.type == MovementType::LocalMovement) {
    // An absolute slide also takes x from 1 to the movement's 0, while a relative one leaves it
    // alone.
    EXPECT_NEAR(hinge.transform().localPosition().x, c.relative ? 1 : 0, 1e-4);
  }
}

// From yaw 10 the relative turn goes to 10 + 90 = 100 and back to 10; the absolute one ignores the
// 10 and goes to 90, then -90.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HingeMovesTest,
    ::testing::Values(HingeCase{"RelativeTurnComesHome", MovementType::LocalRotate, true, 100, 10},
                      HingeCase{"AbsoluteTurnGoesToMinusTheMovement", MovementType::LocalRotate, false, 90, -90},
                      HingeCase{"RelativeSlideComesHome", MovementType::LocalMovement, true, 2, 0},
                      HingeCase{"AbsoluteSlideGoesToMinusTheMovement", MovementType::LocalMovement, false, 2, -2}),
    [](const ::testing::TestParamInfo<HingeCase>& info) { return std::string(info.param.name); });

TEST_F(HingeTest, ATriggerDuringAMovementStartsTheNextAtOnce) {
  HingeBehaviour& hinge = Hinge(MovementType::LocalMovement, Vec3(0, 0, 2), true);
  hinge.Trigger();
  Step(15);
  const float partway = hinge.transform().localPosition().z;
  hinge.Trigger();  // back by -2 from where it is now, while the first still runs
  EXPECT_FALSE(hinge.hinged);
  Step(40);
  // The second trigger does not cancel the first movement, which still reports its end, ahead of
  // the return.
  EXPECT_EQ(probe->Names(), (std::vector<std::string>{"on", "off"}));
  // The return ran alongside the first movement, as an offset from where the door then was.
  EXPECT_GT(partway, 1);
  EXPECT_NEAR(hinge.transform().localPosition().z, partway - 2, 0.1);
}

}  // namespace
}  // namespace wisp
