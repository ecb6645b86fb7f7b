// What the level modifiers change on screen, in offscreen pictures: a picture on a shape and its
// scroll, the part of a picture a shape shows, a shape's intensity, a face's blend shapes, and a
// lamp's light fading up over the frames.
#include "platform/render/blend_shape_renderer.h"
#include "platform/render/color_space.h"
#include "platform/render/face_mesh.h"
#include "platform/render/shape_texture.h"
#include "render_fixture.h"

namespace wisp {
namespace {

int DifferingPixels(const PixelImage& a, const PixelImage& b) {
  int n = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4)
    if (std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) + std::abs(a.rgba[i + 2] - b.rgba[i + 2]) > 6) ++n;
  return n;
}

// The light a pixel shows: its colour taken back out of the screen's sRGB encoding.
float LinearBrightness(const Color& c) { return SrgbToLinear(c.r) + SrgbToLinear(c.g) + SrgbToLinear(c.b); }

// A camera at the origin looking along +z at a white quad facing it, a key light behind the camera.
class SurfaceFeaturesTest : public testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    AddCamera({0, 0, 0}, {0, 0, 1});
    AddLight(LightType::Directional, {20, 10, 0});
    board = &AddShape(PrimitiveShape::Quad, {0, 0, 3}, {1, 1, 1, 1}, Vec3(2.4f));
  }
  PixelImage Shot() { return Render(120, 120); }
  ShapeRenderer* board = nullptr;
};

TEST(ShapeTextureTest, EveryBuiltInPictureIsMadeAndOtherNamesAreNone) {
  for (const char* name : {"Stripes", "Checker", "Picture"}) {
    const TextureImage image = BuiltInTexture(name);
    EXPECT_EQ(image.width, 128) << name;
    EXPECT_EQ(image.rgba.size(), 128u * 128u * 4u) << name;
  }
  EXPECT_EQ(BuiltInTexture("Marble").width, 0);
  EXPECT_EQ(BuiltInTexture("").width, 0);
}

TEST_F(SurfaceFeaturesTest, APictureChangesTheShapeAndScrollingItMovesThePicture) {
  WISP_REQUIRE_OFFSCREEN_GL();
  const PixelImage plain = Shot();
  board->texture = "Stripes";
  const PixelImage striped = Shot();
  EXPECT_GT(DifferingPixels(plain, striped), 1000);
  board->textureOffset = {0, 0.0625f};  // an eighth of a stripe pair along v
  const PixelImage scrolled = Shot();
  EXPECT_GT(DifferingPixels(striped, scrolled), 1000);
  board->textureOffset = {0, 1};  // a whole turn of the picture shows it as it was
  EXPECT_LT(DifferingPixels(striped, Shot()), 50);
  board->texture = "NoSuchPicture";
  EXPECT_LT(DifferingPixels(plain, Shot()), 50) << "an unknown picture draws the plain colour";
}

TEST_F(SurfaceFeaturesTest, ThePictureRectShowsOnlyThatPartOfThePicture) {
  WISP_REQUIRE_OFFSCREEN_GL();
  board->texture = "Picture";
  const PixelImage whole = Shot();
  board->textureRect = {0.5f, 0.5f, 1, 1};  // the top right quarter: the sun in the sky
  const PixelImage quarter = Shot();
  EXPECT_GT(DifferingPixels(whole, quarter), 3000);
  const Color centre = quarter.At(60, 60);
  EXPECT_TRUE(centre.r > 0.6f && centre.b < centre.r - 0.2f) << "the quarter is the sun's, not the ghost's or the grass: "
                                                  << centre.r << " " << centre.g << " " << centre.b;
}

TEST_F(SurfaceFeaturesTest, IntensityDimsAndBrightensAGlowingShape) {
  WISP_REQUIRE_OFFSCREEN_GL();
  board->emissive = true;
  board->color = {0.5f, 0.4f, 0.2f, 1};
  // Intensity scales the light a glowing shape gives, so it is measured as light, not as screen values.
  const float normal = LinearBrightness(Shot().At(60, 60));
  board->intensity = 0.3f;
  const float dim = LinearBrightness(Shot().At(60, 60));
  board->intensity = 1.8f;
  const float bright = LinearBrightness(Shot().At(60, 60));
  EXPECT_NEAR(dim, normal * 0.3f, 0.03f);
  EXPECT_GT(bright, normal * 1.5f);
}

TEST_F(SurfaceFeaturesTest, BlendShapesReshapeTheFace) {
  WISP_REQUIRE_OFFSCREEN_GL();
  board->gameObject().SetActive(false);
  Object& head = Object::Create("Head");
  head.transform().SetPosition({0, 0, 2.2f});
  auto& face = head.AddComponent<BlendShapeRenderer>();
  const PixelImage rest = Shot();
  struct Case {
    int shape;
    int atLeast;  // pixels that change
  };
  for (const Case& c : {Case{3, 20}, Case{4, 20}, Case{7, 60}, Case{8, 40}, Case{0, 20}}) {
    SCOPED_TRACE(c.shape);
    face.SetBlendShapeWeight(c.shape, 100);
    EXPECT_GT(DifferingPixels(rest, Shot()), c.atLeast);
    face.SetBlendShapeWeight(c.shape, 0);
  }
  EXPECT_LT(DifferingPixels(rest, Shot()), 5) << "back to the rest shape at weight 0";
}

// A dark wall with a point light in front of it, no key light: what the wall shows is the lamp's.
class LampGlowTest : public testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    AddCamera({0, 0, 0}, {0, 0, 1}, {0.05f, 0.05f, 0.1f, 1});
    AddShape(PrimitiveShape::Quad, {0, 0, 3}, {0.8f, 0.8f, 0.8f, 1}, Vec3(3));
    lamp = &AddLight(LightType::Point, Vec3(0), {0, 0, 2});
    lamp->range = 3;
    lamp->intensity = 0;
  }
  float Brightness() { return LinearBrightness(Render(120, 120).At(60, 60)); }
  Light* lamp = nullptr;
};

TEST_F(LampGlowTest, AFadingLightBrightensThePictureFrameByFrameToItsFullGlow) {
  WISP_REQUIRE_OFFSCREEN_GL();
  lamp->fadeTime = 0.8f;  // 48 frames
  lamp->FadeIntensity(1.5f);
  std::vector<float> seen{Brightness()};
  for (int shot = 0; shot < 4; ++shot) {
    Step(12);
    seen.push_back(Brightness());
  }
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1] + 0.02f) << "shot " << i;
  const float faded = seen.back();
  lamp->SetIntensity(1.5f);
  EXPECT_NEAR(faded, Brightness(), 0.01f) << "the fade ends at the light of the intensity it was sent to";
  Step(30);
  EXPECT_NEAR(Brightness(), faded, 0.01f) << "and stays there";
}

TEST(FaceMeshTest, AWeightOfHalfMovesVerticesHalfWay) {
  const BlendedMesh& skin = BuiltInFace().skin;
  std::vector<float> weights(BlendShapeRenderer::kFaceShapes, 0.0f);
  std::vector<MeshVertex> half, full;
  weights[8] = 50;
  Blend(skin, weights, half);
  weights[8] = 100;
  Blend(skin, weights, full);
  ASSERT_EQ(half.size(), skin.rest.vertices.size());
  for (size_t i = 0; i < half.size(); ++i) {
    const Vec3 rest = skin.rest.vertices[i].position;
    EXPECT_NEAR(glm::length((half[i].position - rest) * 2.0f - (full[i].position - rest)), 0, 1e-5f);
  }
}

}  // namespace
}  // namespace wisp
