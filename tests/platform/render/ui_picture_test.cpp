// UI images that name a picture draw it: the file's colours where the image is, tinted by its
// colour, in its own shape when asked, clipped by a scroll view; a picture that cannot be had is
// said once and the image draws its plain plate.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/camera/camera.h"
#include "platform/reflect/resources.h"
#include "platform/render/scene_overlays.h"
#include "platform/render/screenshot.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_fixture.h"

namespace wisp {
namespace {

namespace fs = std::filesystem;

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kSky{0.2f, 0.8f, 0.2f, 1};

// A content root with Sprites/Test/halves.png: red on the left, blue on the right, twice as wide
// as high, and Sprites/Test/broken.png, which is no PNG.
class UiPictureTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    root_ = fs::temp_directory_path() / ("wisp_ui_picture_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "Sprites" / "Test");
    PixelImage halves{16, 8, {}};
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) {
        const bool left = x < 8;
        halves.rgba.insert(halves.rgba.end(), {uint8_t(left ? 255 : 0), 0, uint8_t(left ? 0 : 255), 255});
      }
    std::string error;
    ASSERT_TRUE(WritePng(halves, (root_ / "Sprites/Test/halves.png").string(), error)) << error;
    std::ofstream(root_ / "Sprites/Test/broken.png") << "not a picture";
    saved_ = Resources::contentRoots();
    Resources::SetContentRoots({root_});
    ReleaseOffscreen();  // pictures are cached per renderer: start from none
    InstallSceneOverlays();
  }
  void TearDown() override {
    ReleaseOffscreen();
    Resources::SetContentRoots(saved_);
    fs::remove_all(root_);
    UiTest::TearDown();
  }

  // A screen of the sky colour with a camera, and one canvas.
  Object& MakeScreen() {
    Object& cam = Object::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>().backgroundColor = kSky;
    return MakeCanvas();
  }
  bool Shoot(PixelImage& shot) {
    std::string error;
    if (RenderOffscreen(1080, 1920, shot, error)) return true;
    why_ = error;
    return false;
  }
  static bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
  }
  std::string why_;

 private:
  fs::path root_;
  std::vector<fs::path> saved_;
};

TEST_F(UiPictureTest, AnImageDrawsItsPictureTintedAndInItsShape) {
  Object& canvas = MakeScreen();
  Image& plain = MakeImage(canvas, "Plain", {100, 1000, 400, 200});
  plain.sprite = "Test/halves";
  Image& tinted = MakeImage(canvas, "Tinted", {600, 1000, 400, 200});
  tinted.sprite = "Test/halves";
  tinted.color = {0.5f, 1, 1, 1};
  Image& square = MakeImage(canvas, "Kept Shape", {100, 300, 400, 400});  // the picture is 2:1
  square.sprite = "Test/halves";
  square.preserveAspect = true;
  PixelImage shot;
  if (!Shoot(shot)) GTEST_SKIP() << "no offscreen GL: " << why_;

  struct Case {
    const char* where;
    int x, y;
    Color expected;
  };
  const Case cases[] = {
      {"left half", 200, 1100, kRed},
      {"right half", 400, 1100, kBlue},
      {"outside the image", 50, 1100, kSky},
      {"tinted left half", 700, 1100, {0.5f, 0, 0, 1}},
      {"tinted right half", 900, 1100, kBlue},
      {"kept shape, middle band", 200, 500, kRed},
      {"kept shape, above the picture", 200, 650, kSky},
      {"kept shape, below the picture", 400, 350, kSky},
  };
  for (const Case& c : cases) {
    const Color got = shot.At(c.x, c.y);
    EXPECT_TRUE(Near(got, c.expected)) << c.where << ": " << got.r << " " << got.g << " " << got.b;
  }
  EXPECT_FALSE(LoggedContaining("plain plate"));
}

TEST_F(UiPictureTest, APictureThatCannotBeHadIsSaidOnceAndDrawsThePlate) {
  Object& canvas = MakeScreen();
  struct Case {
    const char* sprite;
    const char* object;
    const char* said;
  };
  const Case cases[] = {
      {"Test/missing", "Missing", "Sprites/Test/missing.png: no such picture, wanted by \"Canvas/Missing\""},
      {"Test/broken", "Broken", "broken.png is no readable PNG"},
      {"../outside", "Outside", "Sprites/../outside.png: no such picture, wanted by \"Canvas/Outside\""},
  };
  int x = 100;
  for (const Case& c : cases) {
    Image& image = MakeImage(canvas, c.object, {static_cast<float>(x), 1000, 200, 200});
    image.sprite = c.sprite;
    image.color = kBlue;
    x += 300;
  }
  PixelImage shot;
  if (!Shoot(shot)) GTEST_SKIP() << "no offscreen GL: " << why_;
  ASSERT_TRUE(Shoot(shot));  // a second frame says nothing new
  x = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    EXPECT_TRUE(Near(shot.At(x + 100, 1100), kBlue)) << "the plate in the image's colour";
    int lines = 0;
    for (const std::string& line : log) lines += line.find(c.said) != std::string::npos;
    EXPECT_EQ(lines, 1);
    x += 300;
  }
}

TEST_F(UiPictureTest, AScrollViewShowsItsContentOnlyInsideItsRect) {
  Object& canvas = MakeScreen();
  Object& view = MakeRect(canvas, "View", {100, 800, 800, 400});
  view.AddComponent<ScrollView>();
  Image& inside = MakeImage(view, "Picture", {-50, 100, 400, 200});  // sticks out to the left
  inside.sprite = "Test/halves";
  Image& plate = MakeImage(view, "Plate", {600, 300, 200, 300});  // sticks out at the top
  plate.color = kBlue;
  PixelImage shot;
  if (!Shoot(shot)) GTEST_SKIP() << "no offscreen GL: " << why_;
  EXPECT_TRUE(Near(shot.At(110, 1000), kRed));
  EXPECT_TRUE(Near(shot.At(90, 1000), kSky)) << "left of the view";
  EXPECT_TRUE(Near(shot.At(800, 1150), kBlue));
  EXPECT_TRUE(Near(shot.At(800, 1250), kSky)) << "above the view";
}

}  // namespace
}  // namespace wisp
