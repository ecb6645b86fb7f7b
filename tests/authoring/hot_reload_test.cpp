#include <fstream>
#include <thread>

#include "core/level_view.h"
#include "core/main_menu_manager.h"
#include "platform/ui/button.h"
#include "level_hot_reload.h"
#include "support/game.h"

namespace wisp {
namespace {

namespace fs = std::filesystem;

class HotReloadTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    levelFile = dataDir / "MyLevel.json";
    WriteLevel(R"({"name": "First Draft", "components": [{"type": "LevelView"}]})");
    options.level = levelFile.string();
  }
  void WriteLevel(const std::string& text) {
    std::ofstream(levelFile) << text;
    // Give the file a visibly newer time stamp, as a save a moment later would.
    fs::last_write_time(levelFile, fs::last_write_time(levelFile) + std::chrono::seconds(++saves));
  }
  std::string LevelName() {
    LevelView* level = GameManager::get()->currentLevel.get();
    return level ? level->gameObject().name() : "(none)";
  }
  fs::path levelFile;
  int saves = 0;
};

TEST_F(HotReloadTest, ASavedLevelIsRebuiltAndTheStoreKept) {
  Launch();
  LevelHotReload watcher(options.level);
  watcher.Poll();  // starts watching
  ASSERT_EQ(LevelName(), "First Draft");
  Prefs::SetInt("CurrentCoins", 12);
  WriteLevel(R"({"name": "Second Draft", "components": [{"type": "LevelView"}]})");
  watcher.Poll();
  Step();  // the reload happens at the end of the frame
  EXPECT_EQ(LevelName(), "Second Draft");
  EXPECT_TRUE(watcher.error().empty());
  EXPECT_EQ(Prefs::GetInt("CurrentCoins"), 12);
}

TEST_F(HotReloadTest, ABrokenSaveKeepsTheOldLevelAndSaysWhy) {
  Launch();
  LevelHotReload watcher(options.level);
  watcher.Poll();
  Ref<GameManager> manager(GameManager::get());
  WriteLevel(R"({"name": "Broken", "components": [{"type": "LevelView", "useSkn": true}]})");
  watcher.Poll();
  Step();
  EXPECT_TRUE(manager);  // no reload happened
  EXPECT_EQ(LevelName(), "First Draft");
  EXPECT_NE(watcher.error().find("field \"useSkn\": unknown field"), std::string::npos) << watcher.error();
  WriteLevel(R"({"name": "Fixed", "components": [{"type": "LevelView"})");  // truncated
  watcher.Poll();
  EXPECT_NE(watcher.error().find("is truncated"), std::string::npos) << watcher.error();
  WriteLevel(R"({"name": "Fixed", "components": [{"type": "LevelView"}]})");
  watcher.Poll();
  Step();
  EXPECT_EQ(LevelName(), "Fixed");
  EXPECT_TRUE(watcher.error().empty());
}

// The author saves while playing: the rebuilt level plays again at once. Saved on the menu, it
// waits on the menu.
TEST_F(HotReloadTest, ALevelSavedDuringPlayStartsAgainAtOnceAndOneSavedOnTheMenuWaits) {
  Launch();
  LevelHotReload watcher(options.level);
  watcher.Poll();
  Step(2);
  GameManager::get()->StartLevel();
  WriteLevel(R"({"name": "Played Draft", "components": [{"type": "LevelView"}]})");
  watcher.Poll();
  Step(3);  // the reload at the end of the frame, the start a frame after the rebuild
  EXPECT_EQ(LevelName(), "Played Draft");
  EXPECT_TRUE(GameManager::get()->levelStarted());
  EXPECT_FALSE(GameManager::get()->menuManager.get() &&
               GameManager::get()->menuManager->startLevelButton->gameObject().activeInHierarchy());

  GameManager::get()->RestartLevel();  // back to the menu
  Step(3);
  ASSERT_FALSE(GameManager::get()->levelStarted());
  WriteLevel(R"({"name": "Menu Draft", "components": [{"type": "LevelView"}]})");
  watcher.Poll();
  Step(3);
  EXPECT_EQ(LevelName(), "Menu Draft");
  EXPECT_FALSE(GameManager::get()->levelStarted());
}

}  // namespace
}  // namespace wisp
