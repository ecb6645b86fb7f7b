#include "platform/tween/animation_curve.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/reflect/type_registry.h"
#include "platform/tween/tween.h"
#include "tween_fixture.h"

namespace wisp {
namespace {

// Reads plain values: no references or templates involved.
class ValueContext final : public ReadContext {
 public:
  void Error(std::string_view message) override { errors.emplace_back(message); }
  bool dry() const override { return false; }
  Object* ResolveObject(const Json&) override { return nullptr; }
  Component* ResolveComponent(const Json&, const TypeInfo&) override { return nullptr; }
  const Prefab* ResolveTemplate(std::string_view) override { return nullptr; }
  bool ReferenceHasComponent(const Json&, const TypeInfo&) override { return false; }
  std::vector<std::string> errors;
};

TEST(AnimationCurve, HermiteSegmentsBetweenKeysAndHeldOutside) {
  // From 0 to 1 over 2 s, leaving with slope 1 and arriving flat.
  const AnimationCurve c{{{0, 0, 0, 1}, {2, 1, 0, 0}}};
  EXPECT_FLOAT_EQ(c.Evaluate(0), 0);
  EXPECT_FLOAT_EQ(c.Evaluate(2), 1);
  // s = 0.5: h00 = 0.5, h10 = 0.125, h01 = 0.5, h11 = -0.125; 0.125 * 2 s * slope 1 = 0.25.
  EXPECT_FLOAT_EQ(c.Evaluate(1), 0.75f);
  EXPECT_FLOAT_EQ(c.Evaluate(-5), 0);  // constant before the first key
  EXPECT_FLOAT_EQ(c.Evaluate(9), 1);   // and after the last

  const AnimationCurve line = AnimationCurve::Linear(1, 10, 3, 20);
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 12.5f);
  EXPECT_FLOAT_EQ(line.Evaluate(2.5f), 17.5f);

  const AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 0.15625f);  // 3s^2 - 2s^3

  EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(0.5f), 0);
}

TEST(AnimationCurve, ThreeKeysPickTheirSegmentAndInfiniteTangentsStep) {
  const float inf = std::numeric_limits<float>::infinity();
  const AnimationCurve c{{{0, 0, 0, 0}, {1, 5, 0, inf}, {2, 9, 0, 0}}};
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 2.5f);
  EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 5);  // stepped: holds 5 until the next key
  EXPECT_FLOAT_EQ(c.Evaluate(2), 9);
}

TEST(AnimationCurve, ReadsFromContentWithKeysPutInTimeOrder) {
  const Json authored = Json::parse(R"({"keys": [
      {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0},
      {"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}]})");
  ValueContext ctx;
  AnimationCurve c;
  Codec<AnimationCurve>::Read(authored, c, ctx);
  EXPECT_TRUE(ctx.errors.empty());
  ASSERT_EQ(c.keys.size(), 2u);
  EXPECT_FLOAT_EQ(c.keys[0].time, 0);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.5f);
  EXPECT_EQ(Codec<AnimationCurve>::Write(c)["keys"][1]["value"], 1.0);

  Codec<AnimationCurve>::Read(Json::parse(R"({"keys": [{"time": 0, "velue": 2}]})"), c, ctx);
  ASSERT_EQ(ctx.errors.size(), 1u);
  EXPECT_NE(ctx.errors[0].find("velue"), std::string::npos);
}

class CurveTweenTest : public testing::TweenTest {};

TEST_F(CurveTweenTest, ACurveEasesTheTweenStretchedOverItsDuration) {
  float x = 0;
  // Keys from 0 to 4 s: the curve's time is stretched over the tween's 1 s.
  const AnimationCurve up{{{0, 0, 0, 0}, {2, 0.25f, 0, 0}, {4, 1, 0, 0}}};
  Tweens::To([&] { return x; }, [&](float v) { x = v; }, 8.0f, 1).SetEase(up);
  StepSeconds(0.5);
  EXPECT_NEAR(x, 2, 1e-4f);  // curve at 2 of 4 is 0.25 of the change
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(x, 8);

  float y = 0;
  Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1).SetEase(AnimationCurve{});
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(y, 0.75f);  // an empty curve keeps the default out-quad
}

}  // namespace
}  // namespace wisp
