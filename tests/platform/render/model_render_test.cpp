// glTF models on screen, in offscreen pictures: a skinned bar drawn in its material's colour,
// bent when its joint object turns, reshaped by its morph weight, tinted by the renderer's
// colour, and turned by a clip that an animator plays.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/anim/animator.h"
#include "platform/render/model_renderer.h"
#include "platform/render/shape_renderer.h"
#include "render_fixture.h"
#include "support/temp_models.h"

namespace wisp {
namespace {

// Pixels whose colour moved by more than a little.
int DifferingPixels(const PixelImage& a, const PixelImage& b, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
  if (x1 < 0) x1 = a.width;
  if (y1 < 0) y1 = a.height;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 4;
      if (std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) + std::abs(a.rgba[i + 2] - b.rgba[i + 2]) > 6) ++n;
    }
  return n;
}

bool Reddish(const Color& c) { return c.r > c.g + 0.25f && c.r > c.b + 0.25f; }

// The bar stands on the origin, two units tall; the camera looks at its middle from 5 units in
// front: in the 100 × 160 picture the upper half covers rows 50 to 80 from the top, the lower
// half rows 80 to 110 (At() counts rows from the bottom).
class ModelRenderTest : public testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    AddCamera({0, 1, -5}, {0, 1, 0});
    AddLight(LightType::Directional, {40, 20, 0});
    models.Write("Bar.glb", testing::SkinnedBar());
  }
  PixelImage Shot() {
    PixelImage image = Render(100, 160);
    if (const char* dir = std::getenv("WISP_TEST_PICTURES")) {
      std::string error;
      WritePng(image, std::string(dir) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                          std::to_string(shots_++) + ".png", error);
    }
    return image;
  }
  testing::TempModels models;
  int shots_ = 0;
};

TEST_F(ModelRenderTest, ASkinnedModelIsDrawnInItsColourAndBendsWithItsJointObject) {
  WISP_REQUIRE_OFFSCREEN_GL();
  ModelRenderer& bar = testing::AddModel("Bar", "Bar.glb");
  const PixelImage upright = Shot();
  EXPECT_TRUE(Reddish(upright.At(50, 65))) << "the lower half, in the material's red";
  EXPECT_TRUE(Reddish(upright.At(50, 95))) << "the upper half";
  Transform* tip = bar.transform().Find("Armature/Root/Tip");
  ASSERT_NE(tip, nullptr);
  tip->SetLocalEulerAngles({0, 0, 90});
  const PixelImage bent = Shot();
  EXPECT_FALSE(Reddish(bent.At(50, 95))) << "the upper half has turned away from where it stood";
  EXPECT_GT(DifferingPixels(upright, bent, 0, 0, 100, 78), 150) << "the picture changed above the joint";
  EXPECT_LT(DifferingPixels(upright, bent, 0, 90, 100, 160), 10) << "and not below it";
  tip->SetLocalEulerAngles({0, 0, 0});
  EXPECT_LT(DifferingPixels(upright, Shot()), 5) << "back upright";
}

// A model's rim is its own: a strong rim on a shape drawn before it leaves the model as it was, and
// the model's own rim changes its edge.
TEST_F(ModelRenderTest, AModelShowsItsOwnRimAndNoOtherShapes) {
  WISP_REQUIRE_OFFSCREEN_GL();
  ModelRenderer& bar = testing::AddModel("Bar", "Bar.glb");
  bar.transform().SetEulerAngles({0, 75, 0});  // a side seen at a grazing angle, where a rim shows
  ShapeRenderer& ball = AddShape(PrimitiveShape::Sphere, {-1.6f, 0.3f, 0}, {1, 1, 1, 1}, Vec3(0.5f));
  const PixelImage plain = Shot();
  ball.rimColor = {0, 1, 0, 1};
  ball.rimStrength = 1;
  const PixelImage ballRimmed = Shot();
  EXPECT_LT(DifferingPixels(plain, ballRimmed, 38, 0, 62, 160), 5) << "the bar took the ball's rim";
  bar.rimColor = {0, 1, 0, 1};
  bar.rimStrength = 1;
  EXPECT_GT(DifferingPixels(ballRimmed, Shot(), 38, 0, 62, 160), 20) << "the bar's own rim shows on its edge";
}

TEST_F(ModelRenderTest, AMorphWeightMovesTheMeshAndTheTintColoursIt) {
  WISP_REQUIRE_OFFSCREEN_GL();
  ModelRenderer& bar = testing::AddModel("Bar", "Bar.glb");
  const PixelImage rest = Shot();
  bar.SetBlendShapeWeight(0, 100);
  const PixelImage pushed = Shot();
  EXPECT_FALSE(Reddish(pushed.At(50, 95))) << "the upper half moved sideways";
  EXPECT_GT(DifferingPixels(rest, pushed, 0, 0, 100, 78), 150);
  EXPECT_LT(DifferingPixels(rest, pushed, 0, 90, 100, 160), 10) << "the lower half has no delta";
  bar.SetBlendShapeWeight(0, 0);
  bar.color = {0.2f, 0.4f, 1, 1};
  const Color tinted = Shot().At(50, 65);
  EXPECT_LT(tinted.r, rest.At(50, 65).r - 0.2f) << "the tint multiplies the red base colour down";
}

TEST_F(ModelRenderTest, AClipOfTheModelPlayedByAnAnimatorBendsTheBar) {
  WISP_REQUIRE_OFFSCREEN_GL();
  ModelRenderer& bar = testing::AddModel("Bar", "Bar.glb");
  Animator& animator = bar.gameObject().AddComponent<Animator>();
  std::vector<std::string> errors;
  animator.SetController(AnimatorController::Parse(
      Json::parse(R"({"clips": "Models/Bar.glb", "states": [{"name": "Bend", "clip": "Bend"}]})"),
      "inline", errors));
  ASSERT_TRUE(errors.empty()) << errors.front();
  const PixelImage start = Shot();
  Step(90);  // past the clip's one second: its step key has turned the tip
  EXPECT_GT(DifferingPixels(start, Shot(), 0, 0, 100, 78), 150);
}

TEST_F(ModelRenderTest, TheBaseColourPictureColoursTheMesh) {
  WISP_REQUIRE_OFFSCREEN_GL();
  PixelImage green;
  green.width = green.height = 2;
  for (int i = 0; i < 4; ++i) green.rgba.insert(green.rgba.end(), {40, 200, 60, 255});
  std::string error;
  const auto png = models.root() / "green.png";
  ASSERT_TRUE(WritePng(green, png.string(), error)) << error;
  std::ifstream in(png, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  testing::GltfBuilder b = testing::SkinnedBar();
  b.doc["images"] = {{{"bufferView", b.View(bytes.data(), bytes.size())}, {"mimeType", "image/png"}}};
  b.doc["textures"] = {{{"source", 0}}};
  b.doc["materials"][0]["pbrMetallicRoughness"] = {{"baseColorFactor", {1, 1, 1, 1}}, {"baseColorTexture", {{"index", 0}}}};
  b.doc["meshes"][0]["primitives"][0]["attributes"]["TEXCOORD_0"] =
      b.Accessor(std::vector<float>(96, 0.5f), testing::GltfBuilder::kFloat, "VEC2", 48);
  models.Write("Green.glb", b);
  testing::AddModel("Bar", "Green.glb");
  const Color c = Shot().At(50, 65);
  EXPECT_TRUE(c.g > c.r + 0.25f && c.g > c.b + 0.25f) << c.r << " " << c.g << " " << c.b;
}

// The shipped face (content/Models/Face.glb), seen from the front: each of its nine shapes
// changes the picture, as the built-in face's do.
TEST_F(ModelRenderTest, EachShapeOfTheShippedFaceChangesItsPicture) {
  WISP_REQUIRE_OFFSCREEN_GL();
  ModelRenderer& face = testing::AddModel("Face", "Face.glb");
  ASSERT_TRUE(face.loadedModel()) << "content/Models/Face.glb";
  ASSERT_EQ(face.blendShapeCount(), 9);
  Vec3 low(kInfinity), high(-kInfinity);
  for (const ModelMesh& mesh : face.loadedModel()->meshes)
    for (const ModelPrimitive& p : mesh.primitives)
      for (const Vec3& v : p.positions) {
        low = glm::min(low, v);
        high = glm::max(high, v);
      }
  const Vec3 centre = (low + high) * 0.5f;
  const float size = glm::length(high - low);
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  camera->transform().SetPosition(centre + Vec3(0, 0, size * 1.6f));  // the face looks along +z
  camera->transform().LookAt(centre);
  const PixelImage rest = Shot();
  for (int shape = 0; shape < 9; ++shape) {
    SCOPED_TRACE(shape);
    face.SetBlendShapeWeight(shape, 100);
    EXPECT_GT(DifferingPixels(rest, Shot()), 15);
    face.SetBlendShapeWeight(shape, 0);
  }
  EXPECT_LT(DifferingPixels(rest, Shot()), 5) << "back to the rest shape at weight 0";
}

}  // namespace
}  // namespace wisp
