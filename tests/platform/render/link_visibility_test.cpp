// The ghost's link, in offscreen pictures: seen from behind the ghost with its target just beyond
// it, a straight link runs through the ghost's opaque body and hardly shows; bowed up by its arc,
// its dots show above the body all the way to the target.
#include "platform/fx/dotted_beam.h"
#include "platform/render/scene_overlays.h"
#include "render_fixture.h"

namespace wisp {
namespace {

constexpr Color kLink{0.12f, 0.66f, 1, 1};  // #1fa8ff

// Pixels close to the link's colour.
int LinkPixels(const PixelImage& image) {
  int n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const Color c = image.At(x, y);
      if (std::abs(c.r - kLink.r) + std::abs(c.g - kLink.g) + std::abs(c.b - kLink.b) < 0.2f) ++n;
    }
  return n;
}

// The play camera's view of the ghost from above and behind, its target a crate just beyond it.
class LinkVisibilityTest : public testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    InstallSceneOverlays();
    AddCamera({0, 1.9f, -1.9f}, {0, 0.6f, 0.4f});
    AddLight(LightType::Directional, {50, 30, 0});
    AddShape(PrimitiveShape::Box, {0, -0.1f, 0}, {0.91f, 0.86f, 0.75f, 1}, {12, 0.2f, 12});
    AddShape(PrimitiveShape::Capsule, {0, 0.45f, 0}, {1, 0.54f, 0.16f, 1}, {0.7f, 0.42f, 0.7f});  // an opaque skin
    Object& target = AddShape(PrimitiveShape::Box, {0, 0.35f, 0.75f}, {0.55f, 0.38f, 0.22f, 1}, Vec3(0.7f)).gameObject();
    Object& from = Object::Create("Link");
    from.transform().SetPosition({0, 0.5f, 0});
    link = &from.AddComponent<DottedBeam>();
    link->dotSpacing = 0.2f;
    link->dotSize = 0.15f;
    link->color = kLink;
    link->SetEndObject(&target);
    link->StartBeam();
  }
  DottedBeam* link = nullptr;
};

TEST_F(LinkVisibilityTest, AnArcedLinkShowsOverTheGhostWhereAStraightOneHides) {
  WISP_REQUIRE_OFFSCREEN_GL();
  link->arcHeight = 0;
  const int straight = LinkPixels(Render(240, 240));
  link->arcHeight = 0.6f;
  const int arced = LinkPixels(Render(240, 240));
  EXPECT_GT(arced, 150) << "the arced link's dots are not in the picture";
  EXPECT_GT(arced, straight * 3) << "straight " << straight << ", arced " << arced;
}

}  // namespace
}  // namespace wisp
