/*
 * Compares the easing functions with a table of known values and checks the names that content
 * uses for them. Each table row is looked up by its enum value, its reflected name is compared,
 * and EaseValue is sampled at five points. Two more tests cover the optional overshoot argument
 * and the uniqueness of names and values in the reflected list.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace wisp {
namespace {

// One row of expected results. For example InQuad at a quarter is 0.25 * 0.25 = 0.0625, and
// OutQuad is its mirror image, 1 - 0.75 * 0.75 = 0.4375.
struct EaseCase {
  Ease ease;
  const char* name;  // as content writes it
  float quarter, half, threeQuarters;
};

// Values of the standard curves at a quarter, half and three quarters of the way.
constexpr EaseCase kEaseTable[] = {
    {Ease::Linear, "Linear", 0.25f, 0.5f, 0.75f},
    {Ease::InSine, "InSine", 0.0761205f, 0.2928932f, 0.6173166f},
    {Ease::OutSine, "OutSine", 0.3826834f, 0.7071068f, 0.9238795f},
    {Ease::InOutSine, "InOutSine", 0.1464466f, 0.5f, 0.8535534f},
    {Ease::InQuad, "InQuad", 0.0625f, 0.25f, 0.5625f},
    {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f, 0.9375f},
    {Ease::InOutQuad, "InOutQuad", 0.125f, 0.5f, 0.875f},
    {Ease::InCubic, "InCubic", 0.015625f, 0.125f, 0.421875f},
    {Ease::OutCubic, "OutCubic", 0.578125f, 0.875f, 0.984375f},
    {Ease::InOutCubic, "InOutCubic", 0.0625f, 0.5f, 0.9375f},
    {Ease::InQuart, "InQuart", 0.00390625f, 0.0625f, 0.31640625f},
    {Ease::OutQuart, "OutQuart", 0.68359375f, 0.9375f, 0.99609375f},
    {Ease::InOutQuart, "InOutQuart", 0.03125f, 0.5f, 0.96875f},
    {Ease::InQuint, "InQuint", 0.0009765625f, 0.03125f, 0.2373046875f},
    {Ease::OutQuint, "OutQuint", 0.7626953125f, 0.96875f, 0.9990234375f},
    {Ease::InOutQuint, "InOutQuint", 0.015625f, 0.5f, 0.984375f},
    {Ease::InExpo, "InExpo", 0.0055243f, 0.03125f, 0.1767767f},
    {Ease::OutExpo, "OutExpo", 0.8232233f, 0.96875f, 0.9944757f},
    {Ease::InOutExpo, "InOutExpo", 0.015625f, 0.5f, 0.984375f},
    {Ease::InCirc, "InCirc", 0.0317542f, 0.1339746f, 0.3385622f},
    {Ease::OutCirc, "OutCirc", 0.6614378f, 0.8660254f, 0.9682458f},
    {Ease::InOutCirc, "InOutCirc", 0.0669873f, 0.5f, 0.9330127f},
    {Ease::InElastic, "InElastic", -0.0055243f, -0.015625f, 0.0883883f},
    {Ease::OutElastic, "OutElastic", 0.9116117f, 1.015625f, 1.0055243f},
    {Ease::InOutElastic, "InOutElastic", 0.0119694f, 0.5f, 0.9880306f},
    {Ease::InBack, "InBack", -0.0641366f, -0.0876975f, 0.1825903f},
    {Ease::OutBack, "OutBack", 0.8174097f, 1.0876975f, 1.0641366f},
    {Ease::InOutBack, "InOutBack", -0.0996818f, 0.5f, 1.0996818f},
    {Ease::InBounce, "InBounce", 0.0273438f, 0.234375f, 0.5273438f},
    {Ease::OutBounce, "OutBounce", 0.4726562f, 0.765625f, 0.9726562f},
    {Ease::InOutBounce, "InOutBounce", 0.1171875f, 0.5f, 0.8828125f},
};

// Searches the reflected list from the front. An ease missing there gives "?" and not null, so a
// failed comparison still prints readable text.
const char* NameOf(Ease e) {
  for (const EnumName& n : EnumNames<Ease>::kNames)
    if (n.value == static_cast<int>(e)) return n.name;
  return "?";
}

TEST(Eases, MatchTheStandardCurvesAtKeyPoints) {
  // Compares the two sizes at compile time, so an ease added to the enum's list without a row here
  // stops the build.
  static_assert(std::size(kEaseTable) == std::size(EnumNames<Ease>::kNames), "every ease is in the table");
  for (const EaseCase& c : kEaseTable) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(NameOf(c.ease), c.name);
    // The ends are not in the table because they are the same for all rows: 0 at the start and 1
    // at the end, even for curves that leave that range in between.
    EXPECT_NEAR(EaseValue(c.ease, 0), 0, 1e-6f);
    // The table holds rounded decimals, so the tolerance is a little wider than at the ends.
    EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.quarter, 2e-6f);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 2e-6f);
    EXPECT_NEAR(EaseValue(c.ease, 0.75f), c.threeQuarters, 2e-6f);
    EXPECT_NEAR(EaseValue(c.ease, 1), 1, 1e-6f);
  }
}

TEST(Eases, OvershootShapesOnlyTheBackEases) {
  EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 0), 0.875f, 1e-6f);  // no overshoot: a cubic
  // At half way, overshoot s gives 1 - (s + 1) / 8 + s / 4: 1.25 for 3, against 1.0877 for the
  // default.
  EXPECT_GT(EaseValue(Ease::OutBack, 0.5f, 3), EaseValue(Ease::OutBack, 0.5f));
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f, 3), 0.75f);
}

TEST(Eases, ContentNamesThemByTheirAuthoredNames) {
  std::set<std::string> names;
  std::set<int> values;
  for (const EnumName& n : EnumNames<Ease>::kNames) {
    names.insert(n.name);
    values.insert(n.value);
  }
  // A set drops duplicates, so equal sizes mean that no name, and below no number, occurs twice.
  EXPECT_EQ(names.size(), std::size(EnumNames<Ease>::kNames));
  EXPECT_EQ(values.size(), std::size(EnumNames<Ease>::kNames));
  for (const char* name : {"Linear", "InSine", "OutSine", "OutQuad", "InBack", "OutBack", "OutExpo", "OutBounce",
                           "InOutSine"})
    EXPECT_TRUE(names.count(name)) << name;
  EXPECT_EQ(Codec<Ease>::Write(Ease::OutExpo), "OutExpo");
  EXPECT_STREQ(NameOf(kDefaultEase), "OutQuad");
}

}  // namespace
}  // namespace wisp
