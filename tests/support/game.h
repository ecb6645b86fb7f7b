// Test fixture: the real game started headless on fixture content (or the shipped content) with
// a fresh data folder, stepped on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "game_app.h"
#include "support/headless.h"

namespace wisp::testing {

inline std::filesystem::path FixtureContent() { return std::filesystem::path(WISP_TEST_FIXTURES) / "content"; }

inline std::filesystem::path FreshDataDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("wisp_test_" + std::to_string(::getpid()) + "_" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

class GameTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    GameManager::currentGameMode = GameMode::Normal;
    dataDir = FreshDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    options.headless = true;
    options.dataDir = dataDir.string();
    options.contentRoots = {FixtureContent().string()};
  }
  void TearDown() override {
    if (started_) StopGame();
    GameManager::currentGameMode = GameMode::Normal;
    std::filesystem::remove_all(dataDir);
    HeadlessTest::TearDown();
  }
  // Starts the game and runs until the game scene is up.
  void Launch() {
    std::string error;
    ASSERT_TRUE(StartGame(options, error)) << error;
    started_ = true;
    RunUntilGameScene();
  }
  void RunUntilGameScene() {
    for (int i = 0; i < 10 && SceneManager::Get().activeScene().buildIndex() != 1; ++i) Step();
    ASSERT_EQ(SceneManager::Get().activeScene().buildIndex(), 1);
  }
  // Restarts the process as far as the game is concerned: everything but the data folder goes.
  void Relaunch() {
    StopGame();
    started_ = false;
    GameManager::currentGameMode = GameMode::Normal;
    log.clear();
    Launch();
  }
  std::vector<std::string> LinesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : log)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }

  Options options;
  std::filesystem::path dataDir;

 private:
  bool started_ = false;
};

}  // namespace wisp::testing
