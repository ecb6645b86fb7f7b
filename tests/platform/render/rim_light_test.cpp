// A shape's own rim, in offscreen pictures: it changes the shape along its silhouette and nothing
// else: not the ground around it, not the middle of the shape facing the eye.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "render_fixture.h"

namespace wisp {
namespace {

constexpr int kSize = 200;

int Difference(const PixelImage& a, const PixelImage& b, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * a.width + x) * 4;
  return std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) + std::abs(a.rgba[i + 2] - b.rgba[i + 2]);
}

// Which pixels a shape covers: those that differ from the picture without it.
struct Mask {
  std::vector<bool> covered;
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < kSize && y < kSize && covered[static_cast<size_t>(y) * kSize + x];
  }
  // Pixels from (x, y) to the nearest uncovered one, looked for up to `reach`.
  int DistanceToEdge(int x, int y, int reach) const {
    for (int r = 1; r <= reach; ++r)
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
          if ((std::abs(dx) == r || std::abs(dy) == r) && !At(x + dx, y + dy)) return r;
    return reach + 1;
  }
};

// The white ghost's body standing on pale ground, seen from above and behind as the play camera
// sees it, lit by a key light. It casts no shadow, so only its own pixels tell it apart.
class RimLightTest : public testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    AddCamera({0, 1.5f, -2.0f}, {0, 0.45f, 0});
    AddLight(LightType::Directional, {50, 30, 0});
    AddShape(PrimitiveShape::Box, {0, -0.1f, 0}, {0.91f, 0.86f, 0.75f, 1}, {12, 0.2f, 12});  // #e8dcc0
    body = &AddShape(PrimitiveShape::Capsule, {0, 0.45f, 0}, {0.96f, 0.97f, 1, 1}, {0.7f, 0.42f, 0.7f});
    body->castShadows = false;
  }
  PixelImage Shot() { return Render(kSize, kSize); }
  Mask BodyMask() {
    const PixelImage with = Shot();
    body->SetEnabled(false);
    const PixelImage without = Shot();
    body->SetEnabled(true);
    Mask m{std::vector<bool>(static_cast<size_t>(kSize) * kSize)};
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) m.covered[static_cast<size_t>(y) * kSize + x] = Difference(with, without, x, y) > 0;
    return m;
  }
  ShapeRenderer* body = nullptr;
};

TEST_F(RimLightTest, TheRimChangesTheShapeAlongItsSilhouetteAndNowhereElse) {
  WISP_REQUIRE_OFFSCREEN_GL();
  const Mask mask = BodyMask();
  const PixelImage plain = Shot();
  body->rimColor = {0.3f, 0.35f, 0.9f, 1};
  body->rimStrength = 0.9f;
  const PixelImage rimmed = Shot();

  int covered = 0, edgePixels = 0, edgeChanged = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const int change = Difference(plain, rimmed, x, y);
      if (!mask.At(x, y)) {
        ASSERT_EQ(change, 0) << "the rim changed the ground at " << x << "," << y;
        continue;
      }
      ++covered;
      const int toEdge = mask.DistanceToEdge(x, y, 12);
      if (change > 12) {
        EXPECT_LE(toEdge, 10) << "the rim reached into the shape at " << x << "," << y;
      }
      if (toEdge <= 2) {
        ++edgePixels;
        if (change > 40) ++edgeChanged;
      }
    }
  }
  ASSERT_GT(covered, 2000) << "the body is not in the picture";
  EXPECT_GT(edgeChanged, edgePixels * 3 / 4) << edgeChanged << " of " << edgePixels << " silhouette pixels changed";
}

TEST_F(RimLightTest, NoStrengthMeansNoRimWhateverItsColour) {
  WISP_REQUIRE_OFFSCREEN_GL();
  const PixelImage plain = Shot();
  body->rimColor = {0, 0, 0, 1};
  body->rimStrength = 0;
  const PixelImage after = Shot();
  EXPECT_EQ(plain.rgba, after.rgba);
}

}  // namespace
}  // namespace wisp
