// Before PLAY, the menu's buttons and labels leave in sight what the level starts with: the spot
// where the ghost appears and the first thing it can possess there. Each shipped level's menu is
// laid out on the headless screen and on a tall phone's, and the screen rectangles of those two
// things, seen through the menu's camera, must not meet a rectangle of the menu.
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <sstream>

#include "ghost/player_spawner.h"
#include "ghost/possessable.h"
#include "platform/camera/camera.h"
#include "platform/device/screen.h"
#include "platform/render/shape_renderer.h"
#include "platform/ui/ui_dump.h"
#include "support/game.h"

namespace wisp {
namespace {

struct ScreenBox {
  std::string what;
  Vec2 lo, hi;
  bool Meets(const ScreenBox& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
};

// The screen box of world points seen through the main camera.
ScreenBox Seen(std::string what, const std::vector<Vec3>& points) {
  const Camera* cam = Camera::main();
  ScreenBox box{std::move(what), Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
  for (const Vec3& p : points) {
    const Vec2 s = Vec2(cam->WorldToScreenPoint(p));
    box.lo = glm::min(box.lo, s);
    box.hi = glm::max(box.hi, s);
  }
  return box;
}

std::vector<Vec3> Corners(const Mat4& world, const Vec3& lo, const Vec3& hi) {
  std::vector<Vec3> out;
  for (int i = 0; i < 8; ++i)
    out.push_back(Vec3(world * Vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1)));
  return out;
}

// The ghost as it appears at the spawn point: its body, about 0.7 wide and 0.9 tall.
ScreenBox GhostAt(const PlayerSpawner& spawn) {
  return Seen("the ghost's spawn point",
              Corners(glm::translate(Mat4(1), spawn.transform().position()), {-0.35f, 0, -0.35f}, {0.35f, 0.9f, 0.35f}));
}

// The possessable nearest the spawn point, by the boxes of its shapes.
ScreenBox FirstTarget(const PlayerSpawner& spawn) {
  const Vec3 at = spawn.transform().position();
  const Possessable* nearest = nullptr;
  for (const Possessable* p : SceneManager::Get().FindObjectsOfType<Possessable>())
    if (!nearest || glm::distance(p->transform().position(), at) < glm::distance(nearest->transform().position(), at))
      nearest = p;
  if (!nearest) return {"", {}, {}};
  std::vector<Vec3> points;
  for (const ShapeRenderer* s : nearest->gameObject().GetComponentsInChildren<ShapeRenderer>()) {
    const std::vector<Vec3> c = Corners(s->drawMatrix(), Vec3(-0.5f), Vec3(0.5f));
    points.insert(points.end(), c.begin(), c.end());
  }
  if (points.empty()) points.push_back(nearest->transform().position());
  return Seen("the first target \"" + nearest->gameObject().name() + "\"", points);
}

// What the menu shows, from the UI dump: "ui: PATH ... x0 y0 x1 y1".
std::vector<ScreenBox> MenuBoxes() {
  std::vector<ScreenBox> out;
  for (const std::string& line : DumpUiLines()) {
    if (line.find("Menu Canvas/") == std::string::npos && line.find("[interactable]") == std::string::npos) continue;
    std::istringstream tail(line.substr(line.find_last_of('"') == std::string::npos ? 0 : line.find_last_of('"') + 1));
    std::vector<float> numbers;
    for (std::string word; tail >> word;)
      if (!word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-')) numbers.push_back(std::stof(word));
    if (numbers.size() < 4) continue;
    const size_t n = numbers.size(), pathEnd = std::min(line.find(" \""), line.find(" ["));
    out.push_back({line.substr(4, pathEnd - 4), {numbers[n - 4], numbers[n - 3]}, {numbers[n - 2], numbers[n - 1]}});
  }
  return out;
}

class MenuFramingTest : public testing::GameTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    options.contentRoots.clear();
    options.level = std::string("Levels/") + GetParam();
  }
  void TearDown() override {
    GameTest::TearDown();
    Screen::SetSize(1080, 1920);
  }
};

TEST_P(MenuFramingTest, TheMenuLeavesWhatTheLevelStartsWithInSight) {
  bool launched = false;
  for (const Vec2& size : {Vec2(1080, 1920), Vec2(1080, 2340)}) {
    Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    if (launched) Relaunch();
    else Launch();
    launched = true;
    Step(60);  // the camera settles on the overview
    const PlayerSpawner* spawn = SceneManager::Get().FindObjectOfType<PlayerSpawner>();
    ASSERT_NE(spawn, nullptr);
    const std::vector<ScreenBox> menu = MenuBoxes();
    ASSERT_FALSE(menu.empty()) << "the menu is not up";
    for (const ScreenBox& thing : {GhostAt(*spawn), FirstTarget(*spawn)}) {
      if (thing.what.empty()) continue;
      EXPECT_TRUE(thing.lo.y >= 0 && thing.hi.y <= size.y && thing.lo.x >= 0 && thing.hi.x <= size.x)
          << GetParam() << " at " << size.x << "x" << size.y << ": " << thing.what << " is not in the picture";
      for (const ScreenBox& item : menu)
        EXPECT_FALSE(thing.Meets(item)) << GetParam() << " at " << size.x << "x" << size.y << ": \"" << item.what
                                        << "\" covers " << thing.what << " (" << thing.lo.x << "," << thing.lo.y
                                        << " to " << thing.hi.x << "," << thing.hi.y << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, MenuFramingTest,
                         ::testing::Values("Level_001", "Level_002", "Level_003", "Level_004", "Level_005",
                                           "Level_006", "Level_007", "Level_008", "Level_009", "Level_010",
                                           "Level_011", "Level_012", "Level_013", "Level_014"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace wisp
