// The PID controller by the numbers and the thruster axes on real bodies: integral saturation,
// the two derivative measures, the output clamp, angle differences, the sideways thruster's flames
// and stations, the height keeper that runs only while possessed, the turret, and the tuning panel.
#include <stdexcept>

#include "platform/physics/rigidbody.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "props/pid_controller.h"
#include "props/pid_editor.h"
#include "props/props_fixture.h"
#include "props/target_button.h"
#include "props/thruster_controller.h"

namespace wisp {
namespace {

// Tests the PID controller first as bare arithmetic, with the gains of the terms not under test
// set to zero, and then the thruster axes on rigid bodies in a stepped scene. The controller
// carries state from one step to the next (the stored integral and the last value and error), so
// the case tables that step a controller build a fresh one for each case. StepOf lets one table
// cover both the linear and the angular step. The scene tests set gains and targets, run for
// several seconds and compare with loose tolerances, because a controlled body settles near its
// goal.
TEST(PIDControllerTest, WithTheDefaultSaturationTheIntegralTermStaysZero) {
  PIDController pid;
  pid.proportionalGain = 0;
  pid.derivativeGain = 0;
  for (int i = 0; i < 50; ++i) EXPECT_FLOAT_EQ(pid.Update(0.02f, 0, 5), 0);
  EXPECT_FLOAT_EQ(pid.integrationStored, 0);
}

TEST(PIDControllerTest, TheStoredIntegralIsBoundedBySaturation) {
  PIDController pid;
  pid.proportionalGain = 0;
  pid.derivativeGain = 0;
  pid.integralGain = 1;
  pid.integralSaturation = 0.5f;
  pid.outputMax = 10;
  for (int i = 0; i < 10; ++i) pid.Update(0.1f, 0, 2);  // 0.2 a step, capped at 0.5
  EXPECT_FLOAT_EQ(pid.integrationStored, 0.5f);
  // The stored sum goes 0.2, 0.4, 0.5 and then stays, so a further step gives gain 1 × 0.5.
  EXPECT_FLOAT_EQ(pid.Update(0.1f, 0, 2), 0.5f);
}

TEST(PIDControllerTest, AJumpingTargetKicksOnlyWhenTheDerivativeMeasuresTheError) {
  struct Case {
    DerivativeMeasurement mode;
    float expected;  // second step's output after the target jumps from 0 to 1, value still 0
  };
  for (const Case& c : {Case{DerivativeMeasurement::Velocity, 0}, Case{DerivativeMeasurement::ErrorRateOfChange, 100}}) {
    PIDController pid;
    pid.proportionalGain = 0;
    pid.derivativeGain = 1;
    // The limits are wide so that the expected 100 is not clipped.
    pid.outputMin = -1000;
    pid.outputMax = 1000;
    pid.derivativeMeasurement = c.mode;
    EXPECT_FLOAT_EQ(pid.Update(0.01f, 0, 0), 0);
    // The error rises from 0 to 1 in 0.01 s, a rate of 100, while the value has not moved and so
    // has a rate of 0.
    EXPECT_FLOAT_EQ(pid.Update(0.01f, 0, 1), c.expected);
  }
}

TEST(PIDControllerTest, TheFirstStepAfterAResetHasNoDerivative) {
  PIDController pid;
  pid.proportionalGain = 0;
  pid.outputMin = -1000;
  pid.outputMax = 1000;
  pid.Update(0.1f, 0, 0);
  EXPECT_FLOAT_EQ(pid.Update(0.1f, 1, 0), -30);  // −Kd × (1 − 0) / 0.1
  pid.Reset();
  EXPECT_FLOAT_EQ(pid.Update(0.1f, 5, 0), 0);
  // The velocity is still measured from the value before the reset, (5 - 1) / 0.1 = 40. Reset
  // keeps the last value and only leaves the derivative out of the next output.
  EXPECT_FLOAT_EQ(pid.velocity, 40);
}

TEST(PIDControllerTest, TheOutputNeverLeavesItsLimits) {
  PIDController pid;
  pid.proportionalGain = 1e6f;
  pid.outputMin = -0.25f;
  pid.outputMax = 0.75f;
  for (float target : {-1e4f, -1.0f, 0.0f, 3.0f, 1e4f}) {
    const float out = pid.Update(0.02f, 0, target);
    EXPECT_GE(out, -0.25f);
    EXPECT_LE(out, 0.75f);
  }
}

// One step of either kind, so a table can run both.
float StepOf(PIDController& pid, bool angular, float dt, float current, float target) {
  return angular ? pid.UpdateAngle(dt, current, target) : pid.Update(dt, current, target);
}

TEST(PIDControllerTest, TheIntegralIsBoundedBySaturationAndSwitchedOffByZeroInBothSteps) {
  struct Case {
    float saturation;
    float stored;  // after 20 steps of an error of 2 at 0.1 s: 4 unbounded
  };
  for (bool angular : {false, true}) {
    // A saturation of -0.5 bounds like 0.5, so its sign does not matter, and 10 is never reached
    // by a sum of 4.
    for (const Case& c : {Case{0, 0}, Case{0.5f, 0.5f}, Case{-0.5f, 0.5f}, Case{10, 4}}) {
      SCOPED_TRACE(::testing::Message() << (angular ? "angle" : "line") << ", saturation " << c.saturation);
      PIDController pid;
      pid.proportionalGain = 0;
      pid.derivativeGain = 0;
      pid.integralGain = 5;
      // The largest expected output is 5 × 4 = 20, so this limit leaves the integral term visible.
      pid.outputMax = 100;
      pid.integralSaturation = c.saturation;
      float out = 0;
      for (int i = 0; i < 20; ++i) out = StepOf(pid, angular, 0.1f, 0, 2);
      EXPECT_NEAR(pid.integrationStored, c.stored, 1e-4);
      EXPECT_NEAR(out, 5 * c.stored, 1e-3);
    }
  }
}

TEST(PIDControllerTest, TheDerivativeMeasuresTheValuesMotionOrTheErrorsAcrossTheWrapToo) {
  struct Case {
    const char* name;
    bool angular;
    DerivativeMeasurement mode;
    float current0, target0, current1, target1;  // two steps of 0.01 s
    float expected;                              // the second step's output (Kd 1, no P or I)
  };
  // In the angle rows a target going from 350 to 10 moves the error from -10 to 10, and 20 / 0.01
  // s is 2000. Without wrapping, the same jump would count as -340 and give -34000. A value that
  // turns from 350 to 10 moves by +20, and the output opposes it with -2000.
  const Case cases[] = {
      {"target jumps, value measured", false, DerivativeMeasurement::Velocity, 0, 0, 0, 1, 0},
      {"target jumps, error measured", false, DerivativeMeasurement::ErrorRateOfChange, 0, 0, 0, 1, 100},
      {"value moves, value measured", false, DerivativeMeasurement::Velocity, 0, 0, 0.5f, 0, -50},
      {"angle target jumps across 0, value measured", true, DerivativeMeasurement::Velocity, 0, 350, 0, 10, 0},
      {"angle target jumps across 0, error measured", true, DerivativeMeasurement::ErrorRateOfChange, 0, 350, 0, 10, 2000},
      {"angle turns across 0, value measured", true, DerivativeMeasurement::Velocity, 350, 10, 10, 10, -2000},
      {"angle turns across 0, error measured", true, DerivativeMeasurement::ErrorRateOfChange, 350, 10, 10, 10, -2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PIDController pid;
    pid.proportionalGain = 0;
    pid.integralGain = 0;
    pid.derivativeGain = 1;
    // Wide enough that even an unwrapped -34000 would show up as a wrong number instead of being
    // clipped.
    pid.outputMin = -1e5f;
    pid.outputMax = 1e5f;
    pid.derivativeMeasurement = c.mode;
    EXPECT_FLOAT_EQ(StepOf(pid, c.angular, 0.01f, c.current0, c.target0), 0) << "no derivative on the first step";
    EXPECT_NEAR(StepOf(pid, c.angular, 0.01f, c.current1, c.target1), c.expected, 0.05f);
  }
}

TEST(PIDControllerTest, NoGainTakesTheOutputOutOfItsLimits) {
  struct Case {
    const char* name;
    float kp, ki, kd, saturation;
    DerivativeMeasurement mode;
  };
  // The rows with an integral gain need a non-zero saturation, because zero would hold the stored
  // sum at 0 and leave that term untested.
  const Case cases[] = {
      {"proportional", 1e6f, 0, 0, 0, DerivativeMeasurement::Velocity},
      {"integral", 0, 1e6f, 0, 1e3f, DerivativeMeasurement::Velocity},
      {"derivative of the value", 0, 0, 1e6f, 0, DerivativeMeasurement::Velocity},
      {"derivative of the error", 0, 0, 1e6f, 0, DerivativeMeasurement::ErrorRateOfChange},
      {"all at once, negative", -1e6f, -1e6f, -1e6f, 1e3f, DerivativeMeasurement::ErrorRateOfChange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool angular : {false, true}) {
      PIDController pid;
      pid.proportionalGain = c.kp;
      pid.integralGain = c.ki;
      pid.derivativeGain = c.kd;
      pid.integralSaturation = c.saturation;
      pid.derivativeMeasurement = c.mode;
      pid.outputMin = -0.25f;
      pid.outputMax = 0.75f;
      float current = 0;
      // The targets change sign and size, so that the huge gains push against both limits, and 170
      // to -170 also crosses the wrap in the angular step.
      for (float target : {170.0f, -170.0f, 3.0f, 0.0f, 90.0f}) {
        const float out = StepOf(pid, angular, 0.02f, current, target);
        EXPECT_GE(out, -0.25f);
        EXPECT_LE(out, 0.75f);
        // The value has to move between steps, or the derivative of the value would stay 0 and its
        // row would prove nothing.
        current += 40;
      }
    }
  }
  // With the limits crossed the result is that of min(max(out, 1), -1): the upper limit has the
  // last word, whatever the error.
  PIDController crossed;
  crossed.outputMin = 1;
  crossed.outputMax = -1;
  for (float target : {-5.0f, 0.0f, 5.0f}) EXPECT_FLOAT_EQ(crossed.Update(0.02f, 0, target), -1) << "crossed limits clamp to the upper";
}

TEST(PIDControllerTest, AnglesAreTakenTheShortWayRound) {
  struct Case {
    float a, b, expected;
  };
  // 10 - 350 is -340, which wraps to 20. An exact half turn comes out as -180 from either 180 - 0
  // or 90 - (-90), so the upper end of the range, +180, is not returned.
  for (const Case& c : {Case{10, 350, 20}, Case{350, 10, -20}, Case{180, 0, -180}, Case{0, 0, 0}, Case{90, -90, -180}}) {
    SCOPED_TRACE(::testing::Message() << c.a << " − " << c.b);
    EXPECT_FLOAT_EQ(PIDController::AngleDifference(c.a, c.b), c.expected);
  }
  PIDController pid;
  pid.derivativeGain = 0;
  pid.proportionalGain = 0.01f;
  EXPECT_NEAR(pid.UpdateAngle(0.02f, 350, 10), 0.2f, 1e-5);  // 20° of error, not −340°
}

// The derivative divides by the time step, so zero has no meaningful result, and a negative step
// would run the integral backwards. Both kinds of step throw.
TEST(PIDControllerTest, ANonPositiveTimeStepIsRefused) {
  PIDController pid;
  for (float dt : {0.0f, -0.02f}) {
    EXPECT_THROW(pid.Update(dt, 0, 1), std::out_of_range);
    EXPECT_THROW(pid.UpdateAngle(dt, 0, 1), std::out_of_range);
  }
}

class ThrusterTest : public testing::PropsFixture {
 protected:
  Object& Craft(const Vec3& at) {
    Rigidbody& body = Body("Craft", at);
    // Drag takes speed out of the craft, which helps it settle within the time the tests allow.
    // The body has no gravity, so only thrust sets it moving.
    body.SetDrag(1);
    return body.gameObject();
  }
  Object& Station(const std::string& name, float x) {
    Object& o = Object::Create(name);
    o.transform().SetPosition(Vec3(x, 0, 0));
    return o;
  }
};

TEST_F(ThrusterTest, TheSidewaysThrusterFliesToTheSelectedStationShowingTheFlameItPushesWith) {
  Object& craft = Craft(Vec3(0, 1, 0));
  Object& left = Object::Create("Flame L");
  Object& right = Object::Create("Flame R");
  auto& axis = craft.AddComponent<Horizontal>();
  axis.controller.integralGain = 0;
  axis.power = 20;
  axis.flameLeft = &left;
  axis.flameRight = &right;
  axis.flameSize = 2;
  // The order matters: a button's value is an index into this list, so value 1 means station B at
  // x = 5.
  axis.targets = {&Station("A", -4), &Station("B", 5)};
  auto& button = Object::Create("Button B").AddComponent<TargetButton>();
  button.controller = &axis;
  button.value = 1;
  Step(2);
  // No station has been chosen yet, so there is no thrust and neither flame shows.
  EXPECT_FALSE(left.activeSelf());
  EXPECT_FALSE(right.activeSelf());
  button.SetValue();
  Step(2);
  EXPECT_TRUE(left.activeSelf()) << "thrust to +x shows the left flame";
  EXPECT_FALSE(right.activeSelf());
  // An error of 5 at the default gain of 3 is far beyond the output limit, so the flame has its
  // full scale, flameSize × 1 = 2.
  EXPECT_NEAR(left.transform().localScale().x, 2, 1e-4);  // full thrust
  Step(60 * 8);
  EXPECT_NEAR(craft.transform().position().x, 5, 0.2f);
  axis.SetTarget(7);  // no such station: stays where it was sent
  // The target is the station's own position, and an index outside the list leaves the last one in
  // place.
  EXPECT_EQ(axis.targetPosition, Vec3(5, 0, 0));
}

TEST_F(ThrusterTest, AFlameBelowATenthIsHiddenAndAHalfShowsAtHalfSize) {
  Object& craft = Craft(Vec3(0, 1, 0));
  Object& left = Object::Create("Flame L");
  auto& axis = craft.AddComponent<Horizontal>();
  axis.flameLeft = &left;
  axis.flameSize = 2;
  axis.controller.proportionalGain = 1;
  axis.controller.integralGain = 0;
  axis.controller.derivativeGain = 0;
  axis.power = 0;  // the body stays: the output is Kp × error
  struct Case {
    float stationX;
    bool shown;
    float scale;
  };
  // With a gain of 1 the output equals the distance: 0.05 is under the 0.1 threshold and hides the
  // flame, while 0.5 × flameSize 2 gives scale 1.
  for (const Case& c : {Case{0.05f, false, 0}, Case{0.5f, true, 1}}) {
    axis.targetPosition = Vec3(c.stationX, 0, 0);
    Step(2);
    EXPECT_EQ(left.activeSelf(), c.shown);
    // A hidden flame's scale is left unchecked, since only its visibility matters.
    if (c.shown) {
      EXPECT_NEAR(left.transform().localScale().x, c.scale, 1e-4);
    }
  }
}

TEST_F(ThrusterTest, TheHeightKeeperRunsOnlyWhileTheCraftIsPossessed) {
  // The ghost stands 1.5 from the craft, near enough for Possess to reach it.
  GhostCharacter& ghost = Ghost(Vec3(0, 0.5f, -1.5f));
  Object& craft = Craft(Vec3(0, 0.5f, 0));
  craft.GetComponent<Rigidbody>()->SetIsKinematic(false);
  Possessable& possessable = craft.AddComponent<Possessable>();
  auto& keeper = craft.AddComponent<Vertical>();
  keeper.enableOnPossess = true;
  keeper.height = 3;
  keeper.power = 40;
  keeper.controller.integralGain = 0;
  Step(30);
  EXPECT_FALSE(keeper.enabled());
  // Half a second has passed with the goal at 3, so a keeper that ran too early would already have
  // lifted the craft.
  EXPECT_NEAR(craft.transform().position().y, 0.5f, 1e-3);
  Possess(ghost, possessable);
  EXPECT_TRUE(keeper.enabled());
  Step(60 * 6);
  EXPECT_NEAR(craft.transform().position().y, 3, 0.2f);
  // Without gravity the craft does not sink by itself, so reaching the lower height needs downward
  // thrust.
  keeper.SetHeight(1.5f);
  Step(60 * 6);
  EXPECT_NEAR(craft.transform().position().y, 1.5f, 0.2f);
}

TEST_F(ThrusterTest, TheTurretTurnsToFaceItsTarget) {
  Object& craft = Craft(Vec3(0, 0, 0));
  Object& target = Object::Create("Target");
  target.transform().SetPosition(Vec3(5, 2, 0));  // to the right: yaw +90
  auto& turret = craft.AddComponent<Turret>();
  turret.target = &target;
  turret.controller.integralGain = 0;
  turret.controller.proportionalGain = 0.05f;
  turret.controller.derivativeGain = 0.02f;
  turret.power = 2;
  craft.GetComponent<Rigidbody>()->SetAngularDrag(2);
  Step(60 * 8);
  const Vec3 forward = craft.transform().rotation() * kForward;
  // The target is also 2 higher, but a nose pitched up at it would give 5 / √29 = 0.93 and fail,
  // so the turret has to turn by yaw alone. The tolerance allows about 18° of yaw error.
  EXPECT_NEAR(forward.x, 1, 0.05f);
}

TEST_F(ThrusterTest, TheTuningPanelEditsGainsAndIgnoresTextThatIsNotANumber) {
  Object& craft = Craft(Vec3(0, 0, 0));
  auto& axis = craft.AddComponent<Horizontal>();
  axis.power = 12;
  Object& panel = Object::Create("Panel");
  auto field = [&](const char* name) {
    Object& o = Object::Create(name);
    o.transform().SetParent(&panel.transform(), false);
    return &o.AddComponent<InputField>();
  };
  auto label = [&](const char* name) {
    Object& o = Object::Create(name);
    o.transform().SetParent(&panel.transform(), false);
    return &o.AddComponent<Text>();
  };
  // The source and the widgets are all assigned before the first Step, after which the inputs show
  // the axis's current values.
  auto& editor = panel.AddComponent<PIDEditor>();
  editor.controllerSource = &axis;
  editor.proportionalInput = field("P");
  editor.integralInput = field("I");
  editor.derivativeInput = field("D");
  editor.integralSaturationInput = field("S");
  editor.powerInput = field("Power");
  editor.valueText = label("Value");
  editor.errorText = label("Error");
  editor.velocityText = label("Velocity");
  editor.saturationText = label("Saturation");
  Step(2);
  EXPECT_EQ(editor.proportionalInput->text(), "3");
  EXPECT_EQ(editor.powerInput->text(), "12");
  // Text that does not parse leaves the gain at 3, whereas an emptied field counts as zero.
  editor.UpdateProportional("abc");
  EXPECT_FLOAT_EQ(axis.controller.proportionalGain, 3);
  editor.UpdateProportional("");
  EXPECT_FLOAT_EQ(axis.controller.proportionalGain, 0);
  editor.UpdateDerivative("1.25");
  EXPECT_FLOAT_EQ(axis.controller.derivativeGain, 1.25f);
  editor.UpdatePower("7.5");
  EXPECT_FLOAT_EQ(axis.power, 7.5f);
  // The proportional gain is 0 by now, so the new target brings no proportional push that would
  // shift the craft before the error is read. The label keeps two decimals.
  axis.targetPosition = Vec3(1.234f, 0, 0);
  Step(2);
  EXPECT_EQ(editor.errorText->text, "1.23");
}

}  // namespace
}  // namespace wisp
