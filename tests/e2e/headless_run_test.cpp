// Runs the real `wisp` binary headless on a fresh data folder, as a player's machine would.
#include <gtest/gtest.h>

#include "support/process.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

using wisp::testing::RunWisp;
using ProcessRun = wisp::testing::CommandResult;

class HeadlessRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("wisp_e2e_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Data() const { return "--data-dir " + (dir / "data").string(); }
  // Each call gets a new file name, script0.json, script1.json and so on, so scripts written
  // earlier in a test stay intact. The table of bad scripts depends on this, since it writes all
  // of them before the first run.
  std::string WriteScript(const std::string& json) {
    const fs::path file = dir / ("script" + std::to_string(scripts++) + ".json");
    std::ofstream(file) << json;
    return file.string();
  }
  fs::path dir;
  int scripts = 0;
};

// Wraps bare text in a result to borrow its line search; the 0 is only a filler for the exit code.
bool HasLine(const std::string& out, const std::string& line) { return ProcessRun{0, out}.HasLine(line); }

TEST_F(HeadlessRunTest, AFreshInstallPlaysTheFirstLevelToAWin) {
  // The shipped bot of the first level: start, possess the ball, roll it into the goal.
  const std::string script = std::string(WISP_CONTENT_DIR_FOR_TESTS) + "/Bots/Level_001.json";
  // The fixed seed keeps the run repeatable, which a recorded bot needs: its steps are tied to
  // frames and cannot adapt to a different course of play.
  ProcessRun r = RunWisp("--headless " + Data() + " --frames 600 --seed 7 --input \"" + script + "\" --dump-prefs");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(HasLine(r.out, "Data file doesn't exist yet")) << r.out;
  EXPECT_TRUE(HasLine(r.out, "Levels/Level_001")) << r.out;
  EXPECT_TRUE(HasLine(r.out, "OnGameStarted_1")) << r.out;
  EXPECT_TRUE(HasLine(r.out, "OnGameFinishedTrue")) << r.out;
  // An editor run on the same data folder: N advances the level, and the store shows it.
  const std::string next = WriteScript(R"({"steps": [{"frame": 10, "key": "N"}]})");
  // Uses the same data folder, so it continues from the store the first run left. The key comes at
  // frame 10 of 20, leaving frames for the next level to be built and logged.
  ProcessRun editor = RunWisp("--headless --editor " + Data() + " --frames 20 --input " + next + " --dump-prefs");
  ASSERT_EQ(editor.exitCode, 0) << editor.out;
  EXPECT_TRUE(HasLine(editor.out, "Levels/Level_002")) << editor.out;
  EXPECT_FALSE(HasLine(editor.out, "OnGameStarted_1")) << editor.out;  // editor runs report nothing
  // Indices count from 0, so 1 stands for Level_002. Both keys are searched as one text, which
  // works because the dump is sorted and they are neighbours; a new key sorting between them would
  // break the match.
  EXPECT_NE(editor.out.find("CurrentLevelIndex=1\nCurrentPrefabIndex=1\n"), std::string::npos) << editor.out;
}

TEST_F(HeadlessRunTest, DumpPrefsPrintsSortedKeyValueLines) {
  // The keys are given out of order so that the sorted dump cannot come from insertion order.
  ProcessRun seeded = RunWisp("--headless " + Data() + " --frames 1 --set-pref Zeta=3 --set-pref Alpha=hello --set-pref Mid=-4");
  ASSERT_EQ(seeded.exitCode, 0) << seeded.out;
  ProcessRun dump = RunWisp(Data() + " --dump-prefs");
  ASSERT_EQ(dump.exitCode, 0) << dump.out;
  // Compares the entire output, so the dump may print no log line, and the one-frame run may have
  // stored no key of its own.
  EXPECT_EQ(dump.out, "Alpha=hello\nMid=-4\nZeta=3\n");
}

TEST_F(HeadlessRunTest, BadArgumentsAndScriptsFailWithAClearMessage) {
  struct Case {
    std::string args;
    std::string message;
  };
  // The scripts are written while this table is being built. Here the bad step is the first one,
  // so messages that name it say step 0. "--network" stands last on its line, so that no value
  // follows it.
  const Case cases[] = {
      {"--headless", "--headless needs --data-dir DIR"},
      {"--headless " + Data() + " --frames many", "--frames needs a whole number"},
      {"--bogus", "unknown argument \"--bogus\""},
      {"--headless " + Data() + " --input " + (dir / "missing.json").string(), "cannot read"},
      {"--headless " + Data() + " --input " + WriteScript("{\"steps\": [{\"frame\": 1, \"jump\": true}]}"),
       "step 0 has none of"},
      {"--headless " + Data() + " --input " + WriteScript("{\"steps\": [{\"frame\": 1, \"key\": \"NotAKey\"}]}"),
       "unknown key"},
      {"--headless " + Data() + " --input " + WriteScript("{\"steps\": [{\"frame\": 1, \"touch\": \"begin\"}]}"),
       "needs numbers \"x\" and \"y\""},
      {"--headless " + Data() + " --input " + WriteScript("{not json"), "not valid JSON"},
      {"--headless " + Data() + " --input " + WriteScript("{\"steps\": [{\"frame\": 1, \"network\": false}]}"),
       "step 0: \"network\" must be a string"},
      {"--headless " + Data() + " --network", "--network needs a value"},
  };
  for (const Case& c : cases) {
    ProcessRun r = RunWisp(c.args);
    // Accepts any failing code; the message tells the cases apart.
    EXPECT_NE(r.exitCode, 0) << c.args;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
  }
}

TEST_F(HeadlessRunTest, SchemaListsRegisteredComponents) {
  ProcessRun r = RunWisp("--schema");
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("\"GameManager\""), std::string::npos);
  EXPECT_NE(r.out.find("\"totalLevels\""), std::string::npos);
  EXPECT_NE(r.out.find("\"$schema\""), std::string::npos);
}

}  // namespace
