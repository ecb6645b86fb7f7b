// `wisp --headless --dump-ui FRAME`: what the real game's screen shows, as a bot reads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using wisp::testing::CommandResult;
using wisp::testing::RunWisp;

// Keeps the dump's lines in printed order, without their newline: "ui: A\nlog\nui: B\n" gives "ui:
// A" and "ui: B". The prefix must stand at the start of a line, and a last line with no newline is
// left out.
std::vector<std::string> UiLines(const std::string& out) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
    if (out.compare(start, 4, "ui: ") == 0) lines.push_back(out.substr(start, end - start));
  return lines;
}

class DumpUiRunTest : public ::testing::Test {
 protected:
  // The folder is cleared but not created, so the game meets a machine where it has never stored
  // anything.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("wisp_dump_ui_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Data() const { return "--data-dir " + dir.string(); }
  fs::path dir;
};

TEST_F(DumpUiRunTest, AFreshInstallsMenuShowsTheLevelTheNameAndThePlayButtonAtEveryDumpedFrame) {
  CommandResult r = RunWisp("--headless " + Data() + " --frames 6 --dump-ui 3 --dump-ui 5");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // The last four numbers are x0 y0 x1 y1 in pixels. PLAY spans 260 to 820, so it is 560 wide and
  // centred on x = 540. Moving or resizing a menu item means updating its line here.
  const std::vector<std::string> menu = {
      "ui: Menu Canvas/Main Menu/Menu Tutorial/Text \"Tap PLAY to start haunting!\" 90 242 990 322",
      "ui: Menu Canvas/Main Menu/levelLabel \"Level 1\" 90 1580 990 1740",
      "ui: Menu Canvas/Main Menu/levelLabel/Player Name/editNameButton [interactable] 740 1405 920 1515",
      "ui: Menu Canvas/Main Menu/levelLabel/Player Name/editNameButton/Label \"Edit\" 740 1405 920 1515",
      "ui: Menu Canvas/Main Menu/levelLabel/Player Name/nameField/Text \"No Name\" 160 1405 720 1515",
      "ui: Menu Canvas/Main Menu/startLevelButton [interactable] 260 330 820 510",
      "ui: Menu Canvas/Main Menu/startLevelButton/Label \"PLAY\" 260 330 820 510",
  };
  std::vector<std::string> seen;
  for (const std::string& line : UiLines(r.out))
    if (line.find("Menu Canvas/") != std::string::npos) seen.push_back(line);
  // Frames 3 and 5 are both dumped, so the whole menu must appear twice, in the same order and
  // with nothing added between. Comparing full lists also catches an extra or missing item.
  std::vector<std::string> twice = menu;
  twice.insert(twice.end(), menu.begin(), menu.end());
  EXPECT_EQ(seen, twice) << r.out;
  EXPECT_EQ(r.out.find("skinsButton"), std::string::npos) << "hidden before the third level\n" << r.out;
}

TEST_F(DumpUiRunTest, AFrameThatIsNotANumberIsABadArgument) {
  // The quotes put around the value keep the empty one on the command line as an argument of its
  // own; without them it would vanish.
  for (const char* frame : {"soon", "-1", ""}) {
    CommandResult r = RunWisp("--headless " + Data() + " --dump-ui \"" + frame + "\"");
    EXPECT_EQ(r.exitCode, 2) << frame;
    EXPECT_NE(r.out.find("--dump-ui needs a frame number"), std::string::npos) << r.out;
  }
}

}  // namespace
