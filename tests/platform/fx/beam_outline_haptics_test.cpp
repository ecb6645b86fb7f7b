/*
 * Checks the dots a beam lays out, the values an outline exposes to its renderer, and what a
 * haptic pulse logs and plays. The beam tests move the beam or its end object and read
 * dotPositions, which follows the current transforms without a frame in between; scrolling and the
 * loss of a destroyed end are checked after Step. Entry points are also called by name through the
 * type registry, with their argument wrapped in a Value. The haptics test installs a log sink and
 * a player that refer to its locals, so it removes both before it ends.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/fx/fx.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "support/headless.h"

namespace wisp {
namespace {

class DottedBeamTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    beam = &Object::Create("beam").AddComponent<DottedBeam>();
    end = &Object::Create("target");
    // One unit away at the default spacing of 0.25 gives four gaps and so five dots, the count
    // that several tests rely on.
    end->transform().SetPosition({0, 0, 1});
    beam->SetEndObject(end);
  }
  static void ExpectDots(const std::vector<Vec3>& dots, const std::vector<Vec3>& expected) {
    // The size check guards the indexing below. When it fails it leaves this helper, but the
    // calling test carries on.
    ASSERT_EQ(dots.size(), expected.size());
    for (size_t i = 0; i < dots.size(); ++i) EXPECT_NEAR(glm::length(dots[i] - expected[i]), 0, 1e-5f) << i;
  }
  DottedBeam* beam = nullptr;
  Object* end = nullptr;
};

TEST_F(DottedBeamTest, DotsRunFromTheStartToTheEndObjectAndFollowIt) {
  EXPECT_TRUE(beam->dotPositions().empty());  // not started
  beam->StartBeam();
  ExpectDots(beam->dotPositions(), {{0, 0, 0}, {0, 0, 0.25f}, {0, 0, 0.5f}, {0, 0, 0.75f}, {0, 0, 1}});
  end->transform().SetPosition({0.6f, 0, 0});
  // The beam is now 0.6 long, so dots fit at 0, 0.25 and 0.5. The next one at 0.75 would lie
  // beyond the end and is left out.
  ExpectDots(beam->dotPositions(), {{0, 0, 0}, {0.25f, 0, 0}, {0.5f, 0, 0}});
  beam->transform().SetPosition({0.6f, 0, -0.5f});  // the start moves with its object
  ExpectDots(beam->dotPositions(), {{0.6f, 0, -0.5f}, {0.6f, 0, -0.25f}, {0.6f, 0, 0}});
}

TEST_F(DottedBeamTest, NoDotsWhenStoppedInactiveOrWithoutAnEnd) {
  beam->StartBeam();
  beam->StopBeam();
  EXPECT_FALSE(beam->isActive());
  EXPECT_TRUE(beam->dotPositions().empty());
  beam->StartBeam();
  beam->gameObject().SetActive(false);
  EXPECT_TRUE(beam->dotPositions().empty());
  // The beam is not started again here: deactivation hides the dots but keeps the started state,
  // so they come back with the object.
  beam->gameObject().SetActive(true);
  EXPECT_EQ(beam->dotPositions().size(), 5u);
  Destroy(*end);
  Step();
  // Losing the end object does not stop the beam. It stays active and has no dots to show while it
  // has no end.
  EXPECT_TRUE(beam->isActive());
  EXPECT_TRUE(beam->dotPositions().empty());
}

TEST_F(DottedBeamTest, DotsDriftTowardsTheEndAtTheScrollSpeed) {
  beam->StartBeam();
  beam->scrollSpeed = 0.6f;
  Step(10);  // 0.1 units of drift
  // The drift is 0.6 * 10 / 60 = 0.1. Dots start there and repeat every 0.25, and since the fifth
  // would fall at 1.1, past the end, four remain.
  ExpectDots(beam->dotPositions(), {{0, 0, 0.1f}, {0, 0, 0.35f}, {0, 0, 0.6f}, {0, 0, 0.85f}});
  // 25 more frames add 0.25, for a total of 0.35. The drift wraps at the spacing, so the first dot
  // is at 0.1 again.
  Step(25);  // a whole spacing further: back where it started
  EXPECT_NEAR(beam->dotPositions().front().z, 0.1f, 1e-4f);
}

TEST_F(DottedBeamTest, AnArcBowsTheBeamUpwardsBetweenItsEndsWithEvenlySpacedDots) {
  beam->arcHeight = 0.5f;
  beam->dotSpacing = 0.05f;
  beam->StartBeam();
  const std::vector<Vec3> dots = beam->dotPositions();
  ASSERT_GT(dots.size(), 20u) << "the arc is longer than the straight line, so it carries more dots";
  EXPECT_NEAR(glm::length(dots.front()), 0, 1e-5f) << "it starts at its own object";
  EXPECT_NEAR(glm::length(dots.back() - Vec3(0, 0, 1)), 0, 0.05f) << "it ends at the end object";
  float highest = 0;
  for (size_t i = 1; i < dots.size(); ++i) {
    highest = std::max(highest, dots[i].y);
    // This measures the straight line between neighbours, which on a curve is slightly shorter
    // than the way along it, so a tenth of the spacing is allowed as tolerance.
    EXPECT_NEAR(glm::length(dots[i] - dots[i - 1]), 0.05f, 0.005f) << "dot " << i;
    EXPECT_GE(dots[i].z, dots[i - 1].z) << "the dots run from the start to the end";
  }
  EXPECT_NEAR(highest, 0.5f, 0.01f) << "the middle rises by the arc's height";
}

TEST_F(DottedBeamTest, EntryPointsAreRegisteredForLevelEvents) {
  const TypeInfo* type = TypeRegistry::Get().Find("DottedBeam");
  ASSERT_NE(type, nullptr);
  Object& other = Object::Create("other");
  other.transform().SetPosition({0, 0.5f, 0});
  type->FindMethod("SetEndObject")->invoke(beam, Value(Ref<Object>(&other)));
  type->FindMethod("StartBeam")->invoke(beam, Value{});
  // The new end is 0.5 above the beam, so dots at 0, 0.25 and 0.5 prove that the object passed by
  // name was taken over.
  EXPECT_EQ(beam->dotPositions().size(), 3u);
  type->FindMethod("StopBeam")->invoke(beam, Value{});
  EXPECT_FALSE(beam->isActive());
}

class OutlineTest : public testing::HeadlessTest {};

TEST_F(OutlineTest, SettersAndEntryPointsChangeWhatTheRendererReads) {
  Outline& o = Object::Create("ball").AddComponent<Outline>();
  const TypeInfo* type = TypeRegistry::Get().Find("Outline");
  ASSERT_NE(type, nullptr);
  struct Case {
    const char* method;
    float value;
    // The readers capture nothing, so each lambda converts to this plain function pointer.
    float (*read)(const Outline&);
  };
  const Case cases[] = {
      {"SetOutlineAlpha", 0.5f, [](const Outline& x) { return x.outlineColor.a; }},
      {"SetOutlineWidth", 6, [](const Outline& x) { return x.outlineWidth; }},
      {"SetBlurShift", 0.5f, [](const Outline& x) { return x.blurShift; }},
      {"SetDilateShift", 0.5f, [](const Outline& x) { return x.dilateShift; }},
      {"SetFillAlpha", 0.2f, [](const Outline& x) { return x.fillColor.a; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    type->FindMethod(c.method)->invoke(&o, Value(c.value));
    EXPECT_FLOAT_EQ(c.read(o), c.value);
  }
  o.SetOutlineColor({0.2f, 0.4f, 1, 0.75f});
  EXPECT_EQ(o.outlineColor, (Color{0.2f, 0.4f, 1, 0.75f}));
  o.SetFillColor({1, 0, 0, 0.1f});
  EXPECT_EQ(o.fillColor, (Color{1, 0, 0, 0.1f}));
  // Negative widths are clamped to zero by the setter.
  o.SetOutlineWidth(-3);
  EXPECT_FLOAT_EQ(o.outlineWidth, 0);
  type->FindMethod("enabled")->invoke(&o, Value(false));
  EXPECT_FALSE(o.isActiveAndEnabled());
}

TEST(HapticsTest, PulsesAreLoggedAtDebugLevelByKind) {
  std::vector<std::string> lines;
  const int sink = Log::AddSink([&](LogLevel level, std::string_view m) {
    // The level is checked again so that more severe messages arriving at this sink cannot disturb
    // the list.
    if (level == LogLevel::Debug) lines.emplace_back(m);
  }, LogLevel::Debug);
  std::vector<HapticType> played;
  Haptics::SetPlayer([&](HapticType t) { played.push_back(t); });
  Haptics::Pulse(HapticType::MediumImpact);
  Haptics::Pulse(HapticType::Success);
  // Player and sink hold references to the local vectors, so both must go before this scope ends.
  // The checks come afterwards and work on the recorded copies.
  Haptics::SetPlayer(nullptr);
  Log::RemoveSink(sink);
  EXPECT_EQ(lines, (std::vector<std::string>{"haptic: MediumImpact", "haptic: Success"}));
  EXPECT_EQ(played, (std::vector<HapticType>{HapticType::MediumImpact, HapticType::Success}));
}

}  // namespace
}  // namespace wisp
