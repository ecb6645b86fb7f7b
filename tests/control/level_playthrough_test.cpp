// Plays the controlled-things levels in this process with their shipped bots and looks at the
// world as the player would: the ghost ends up inside the right thing, and that thing travels.
#include <filesystem>

#include "control/controllable_mine_cart.h"
#include "core/game_manager.h"
#include "game_app.h"
#include "ghost/ghost_character.h"
#include "ghost/possessable.h"
#include "input_script.h"
#include "support/game.h"

namespace wisp::testing {
namespace {

namespace fs = std::filesystem;

class LevelPlaythroughTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    dataDir = FreshDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    if (started) StopGame();
    GameManager::currentGameMode = GameMode::Normal;
    if (!dataDir.empty()) fs::remove_all(dataDir);
    HeadlessTest::TearDown();
  }
  void Start(int level) {
    char name[32], bot[32];
    std::snprintf(name, sizeof name, "Levels/Level_%03d", level);
    std::snprintf(bot, sizeof bot, "Level_%03d.json", level);
    Options options;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.level = name;
    options.seed = 3;
    std::string error;
    ASSERT_TRUE(StartGame(options, error)) << error;
    started = true;
    auto script = LoadInputScript(fs::path(WISP_CONTENT_DIR_FOR_TESTS) / "Bots" / bot, error);
    ASSERT_TRUE(script) << error;
    player.emplace(std::move(*script));
  }
  // Runs the bot's frames up to (not including) `until`.
  void PlayTo(int until) {
    for (; frame < until; ++frame) {
      player->ApplyDue(frame);
      Step(1);
    }
  }
  GhostCharacter* ghost() const { return GameManager::get()->currentMainCharacter.As<GhostCharacter>().get(); }
  Object* Possessed() const {
    Possessable* p = ghost() ? ghost()->currentPossesedEntity.get() : nullptr;
    return p ? &p->gameObject() : nullptr;
  }

  fs::path dataDir;
  bool started = false;
  std::optional<InputScriptPlayer> player;
  int frame = 0;
};

TEST_F(LevelPlaythroughTest, TheGhostTakesOverEachLevelsThingAndItTravels) {
  struct Case {
    int level;
    const char* thing;   // the object the ghost possesses
    int possessedBy;     // a frame by which the bot has possessed it
    int travelledBy;     // a later frame
    float distance;      // at least this far along world +z by then
  };
  const Case cases[] = {
      {1, "Ball", 80, 300, 6},
      {2, "Chair", 80, 400, 6},
      {3, "Cart", 80, 300, 10},
      {4, "Neighbour", 80, 250, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Start(c.level);
    PlayTo(c.possessedBy);
    Object* thing = Possessed();
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->name(), c.thing);
    EXPECT_TRUE(ghost()->isPossessing);
    EXPECT_TRUE(ghost()->transform().IsChildOf(thing->transform()));
    const Vec3 from = thing->transform().position();
    PlayTo(c.travelledBy);
    EXPECT_GT(thing->transform().position().z - from.z, c.distance);
    StopGame();
    started = false;
    frame = 0;
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
  }
}

TEST_F(LevelPlaythroughTest, TheCartChangesRailOnEachSwipeOfTheBot) {
  Start(3);
  PlayTo(80);
  auto* cart = Possessed()->GetComponent<ControllableMineCart>();
  ASSERT_NE(cart, nullptr);
  const auto railX = [&] { return cart->transform().localPosition().x; };
  EXPECT_EQ(cart->currentRailIndex, 1);
  PlayTo(120);  // swiped left at 80
  EXPECT_EQ(cart->currentRailIndex, 0);
  EXPECT_NEAR(railX(), -1.5f, 1e-3f);
  PlayTo(280);  // swiped right at 208 and 244
  EXPECT_EQ(cart->currentRailIndex, 2);
  EXPECT_NEAR(railX(), 1.5f, 1e-3f);
  PlayTo(400);  // and left at 364
  EXPECT_EQ(cart->currentRailIndex, 1);
  PlayTo(600);  // the buffer stops it
  EXPECT_FALSE(cart->isBeingControlled);
  EXPECT_LT(cart->transform().localScale().z, 1);
}

}  // namespace
}  // namespace wisp::testing
