// The authoring loop through the real binary: --until, --set-pref types, --level, and replaying a
// recorded session.
#include <gtest/gtest.h>

#include "support/process.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <vector>

#include "platform/reflect/json.h"

namespace {

namespace fs = std::filesystem;

using Result = wisp::testing::CommandResult;
Result Wisp(const std::string& args) { return wisp::testing::RunWisp(args); }

// Gives every test a directory of its own under the system's temp folder. The saved data of the
// runs it starts goes below that directory, so no test begins with what another one stored.
class AuthoringCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps apart test processes that run at the same time, and the test name keeps
    // apart tests within one process.
    dir = fs::temp_directory_path() /
          ("wisp_cli_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed never reached TearDown, and process ids are reused, so an old
    // directory of the same name may still hold a store.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Builds the option, not just the path. Two calls with the same name in one test point at the
  // same store, so a second run starts from what the first one left; a run that needs a fresh
  // store passes another name.
  std::string Data(const std::string& name = "data") const { return "--data-dir " + (dir / name).string(); }
  fs::path dir;
};

TEST_F(AuthoringCliTest, UntilEndsTheRunAtTheLineOrFailsWithExitThree) {
  const std::string bot = std::string(WISP_CONTENT_DIR) + "/Bots/Level_001.json";
  // The text given to --until need not be the whole line: OnGameStarted_ is met by
  // OnGameStarted_1. The 2000 frames are only an upper limit, and reaching the text gives exit
  // code 0.
  Result hit = Wisp("--headless " + Data() + " --frames 2000 --input " + bot + " --until OnGameStarted_");
  EXPECT_EQ(hit.exitCode, 0) << hit.out;
  EXPECT_NE(hit.out.find("OnGameStarted_1"), std::string::npos);
  // The inner quotes keep the two words together as one argument. With no bot and a text that
  // never comes, the run uses up its 20 frames.
  Result miss = Wisp("--headless " + Data() + " --frames 20 --until \"never printed\"");
  EXPECT_EQ(miss.exitCode, 3) << miss.out;
  EXPECT_NE(miss.out.find("\"never printed\" did not appear in 20 frames"), std::string::npos) << miss.out;
}

TEST_F(AuthoringCliTest, SetPrefStoresIntegersAsIntegersAndTheRestAsStrings) {
  // An integer value is read back as the level index; a word is only a string.
  Result r = Wisp("--headless " + Data() + " --frames 3 --set-pref CurrentPrefabIndex=2 --set-pref PlayerName=Boo --dump-prefs");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // The stored index counts from zero while template names count from one, so 2 selects Level_003.
  EXPECT_NE(r.out.find("Levels/Level_003"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("PlayerName=Boo"), std::string::npos) << r.out;
  // Runs on a separate store, so the index 2 and the name saved above play no part. The word is
  // stored as a string, the integer read falls back to 0, and that gives Level_001.
  Result bad = Wisp("--headless " + Data("other") + " --frames 3 --set-pref CurrentPrefabIndex=two");
  EXPECT_NE(bad.out.find("holds a string"), std::string::npos) << bad.out;  // read as the wrong type: default
  EXPECT_NE(bad.out.find("Levels/Level_001"), std::string::npos) << bad.out;
}

TEST_F(AuthoringCliTest, LevelPlaysAnyTemplateWhateverTheStoredIndex) {
  // Index 1 alone would select Level_002, so that name in the output would mean the stored index
  // had won over --level.
  Result r = Wisp("--headless " + Data() + " --frames 3 --set-pref CurrentPrefabIndex=1 --level Levels/Level_004");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out.find("Levels/Level_002"), std::string::npos) << r.out;  // the stored template is not built
  Result missing = Wisp("--headless " + Data() + " --frames 3 --level Levels/Nope");
  EXPECT_NE(missing.out.find("--level Levels/Nope"), std::string::npos) << missing.out;
}

TEST_F(AuthoringCliTest, ARecordedSessionReplaysToTheSameLogAndStore) {
  const fs::path recording = fs::path(WISP_CONTENT_DIR) / "Bots" / "Recorded_Level_001.json";
  std::ifstream in(recording);
  // Stops the test here, with the path in the message, because parsing a stream that did not open
  // would throw instead.
  ASSERT_TRUE(in) << recording;
  const wisp::Json doc = wisp::Json::parse(in);
  const int frames = doc["frames"].get<int>();
  Result r = Wisp("--headless " + Data() + " --frames " + std::to_string(frames) + " --input " + recording.string() +
                  " --dump-prefs");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // The expected output is the log lines followed by the store lines, each ended by a newline. It
  // is compared with the whole output, so an extra, missing or reordered line fails the test too.
  std::string expected;
  for (const auto& line : doc["expect"]["log"]) expected += line.get<std::string>() + "\n";
  for (const auto& line : doc["expect"]["prefs"]) expected += line.get<std::string>() + "\n";
  EXPECT_EQ(r.out, expected);
}

}  // namespace

namespace {

// The worked example of docs/authoring.md stays true: it lints clean and its bot wins it.
// A recording replays for the frames it ran; --check holds the replay to its "expect" and names the
// first difference.
TEST_F(AuthoringCliTest, ARecordingReplaysForItsOwnFramesAndCheckNamesTheFirstDifference) {
  const fs::path recording = fs::path(WISP_CONTENT_DIR) / "Bots" / "Recorded_Level_001.json";
  std::ifstream in(recording);
  const wisp::Json doc = wisp::Json::parse(in);
  // The unnamed stream is destroyed at the end of its statement, which flushes and closes the file
  // before its path is handed to a run.
  auto write = [&](const std::string& name, const wisp::Json& changed) {
    const fs::path file = dir / name;
    std::ofstream(file) << changed.dump(1);
    return file.string();
  };
  // No --frames here: the length of the run comes from the recording itself.
  Result same = Wisp("--headless " + Data("same") + " --input " + recording.string() + " --check");
  EXPECT_EQ(same.exitCode, 0) << same.out;

  wisp::Json richer = doc;
  int coinsLine = 0;
  for (size_t i = 0; i < richer["expect"]["prefs"].size(); ++i)
    if (richer["expect"]["prefs"][i] == "CurrentCoins=20") {
      richer["expect"]["prefs"][i] = "CurrentCoins=21";
      coinsLine = static_cast<int>(i) + 1;
    }
  // If no line was changed, the edited copy would equal the recording and the next run could not
  // differ.
  ASSERT_GT(coinsLine, 0) << "the recording ends with 20 coins";
  Result differs = Wisp("--headless " + Data("differs") + " --input " + write("richer.json", richer) + " --check");
  EXPECT_EQ(differs.exitCode, 1) << differs.out;
  EXPECT_NE(differs.out.find("wisp: --check: store line " + std::to_string(coinsLine) +
                             ": the replay gave \"CurrentCoins=20\", the recording expects \"CurrentCoins=21\""),
            std::string::npos)
      << differs.out;

  // Five recorded frames end before PLAY is clicked; --frames overrides the recording's count.
  wisp::Json shortRun = doc;
  shortRun["frames"] = 5;
  shortRun["expect"]["log"] = {"Data file doesn't exist yet", "Levels/Level_001"};
  shortRun["expect"]["prefs"] = {"TutorialFinishedmenuPlay=1"};  // the menu's first hint is shown at once
  const std::string shortFile = write("short.json", shortRun);
  Result five = Wisp("--headless " + Data("five") + " --input " + shortFile + " --check");
  EXPECT_EQ(five.exitCode, 0) << five.out;
  // Same file, but 200 frames instead of 5: the replay goes on past the expected log, and the
  // difference is an extra line rather than a changed one.
  Result longer = Wisp("--headless " + Data("longer") + " --input " + shortFile + " --check --frames 200");
  EXPECT_EQ(longer.exitCode, 1) << longer.out;
  EXPECT_NE(longer.out.find("wisp: --check: log line 3: the replay gave \""), std::string::npos) << longer.out;
  EXPECT_NE(longer.out.find("the recording expects nothing"), std::string::npos) << longer.out;

  const std::string bot = std::string(WISP_CONTENT_DIR) + "/Bots/Level_001.json";
  // A recording without anything to compare with ends with 2, which keeps it apart from the 1 of a
  // replay that differs.
  Result noExpect = Wisp("--headless " + Data("bot") + " --input " + bot + " --check");
  EXPECT_EQ(noExpect.exitCode, 2) << noExpect.out;
  EXPECT_NE(noExpect.out.find("has no \"expect\""), std::string::npos) << noExpect.out;
}

// A level given with --level plays only when it loads cleanly; otherwise every problem is printed.
TEST_F(AuthoringCliTest, ALevelThatDoesNotLoadCleanlyIsNotPlayedAndTheRunExitsTwo) {
  struct Case {
    const char* name;
    const char* text;
    // Every fragment must appear in the output. The first case lists two, which shows that loading
    // goes on after the first problem and reports the later one as well.
    std::vector<std::string> printed;
  };
  const Case cases[] = {
      {"unknown field and misspelt method",
       R"({"name": "Mine", "components": [{"type": "LevelView", "useSkn": true,
           "OnLevelStart": [{"target": {"ref": "me"}, "component": "LevelView", "method": "WinLevl", "arg": 1}]}],
           "id": "me"})",
       {"field \"useSkn\": unknown field", "WinLevl"}},
      {"missing template",
       R"({"name": "Mine", "components": [{"type": "LevelView"}], "children": [{"template": "Props/Nothing"}]})",
       {"Props/Nothing"}},
      {"no LevelView", R"({"name": "Bare", "components": []})", {"the root object \"Bare\" has no LevelView"}},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / "Mine.json";
    // Opening the stream empties the file, so each case replaces the level text of the one before.
    std::ofstream(file) << c.text;
    Result r = Wisp("--headless " + Data("run" + std::to_string(++run)) + " --frames 30 --level " + file.string());
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find("does not load cleanly, so it is not played"), std::string::npos) << r.out;
    for (const std::string& p : c.printed) EXPECT_NE(r.out.find(p), std::string::npos) << p << "\n" << r.out;
    // The run must not fall back to the shipped first level when the given one is refused.
    EXPECT_EQ(r.out.find("Levels/Level_001"), std::string::npos) << r.out;  // nothing was built
    EXPECT_EQ(r.out.find("OnGameStarted"), std::string::npos) << r.out;
  }
}

// Uses no fixture, so it clears its own data directory before the run and removes it at the end.
TEST(AuthoringExample, TheFirstLevelOfTheGuideLintsAndItsBotWinsIt) {
  const std::string example = std::string(WISP_CONTENT_DIR) + "/../docs/examples/first-level";
  const fs::path data = fs::temp_directory_path() / ("wisp_example_" + std::to_string(::getpid()));
  fs::remove_all(data);
  const Result lint = wisp::testing::RunCommand(std::string(WISP_LINT_BINARY) + " " + example);
  EXPECT_EQ(lint.exitCode, 0) << lint.out;
  // With --content pointing at the example folder, the level is named by its template path instead
  // of by a file.
  Result r = Wisp("--headless --data-dir " + data.string() + " --content " + example +
                  " --level Levels/My_First_Level --frames 900 --until OnGameFinished --input " + example +
                  "/Bots/My_First_Level.json");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  // Exit code 0 shows only that some line with OnGameFinished came within 900 frames; the True at
  // its end is what shows the win.
  EXPECT_NE(r.out.find("OnGameFinishedTrue"), std::string::npos) << r.out;
  fs::remove_all(data);
}

}  // namespace
