// Bad input from outside (content, saved data, input scripts, the command line) run through the
// real binaries: every case ends with its exit code and one clear line, never a crash.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using wisp::testing::CommandResult;
using wisp::testing::RunCommand;
using wisp::testing::RunWisp;

// Builds valid JSON whose depth grows with the argument. Nested(1) gives {"name": "Deep",
// "children": [{"children": [{}]}]}, five brackets deep: two for the outer object and its list,
// two for each further level, one for the innermost {}. Nested(12500) therefore opens 25003
// brackets, far beyond the 256 levels the readers accept, while staying well formed, so depth is
// the only thing left to complain about.
std::string Nested(int depth) {
  std::string s = "{\"name\": \"Deep\", \"children\": [";
  for (int i = 0; i < depth; ++i) s += "{\"children\": [";
  s += "{}";
  for (int i = 0; i < depth; ++i) s += "]}";
  return s + "]}";
}

// The members are public because the lambdas in BadTextTest::Readers reach them through a plain
// BadInputTest&, and C++ refuses a derived class protected access through a reference to its base.
class BadInputTest : public ::testing::Test {
 public:
  // The process id and the test's name keep tests that run side by side out of each other's
  // folders. Clearing first covers a leftover from an earlier process with the same id. Only data
  // is created here; Write makes other folders when a test needs them.
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("wisp_bad_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
  }
  // Deleting needs write access to the folders inside, so a test that takes permissions away must
  // give them back before it ends.
  void TearDown() override { fs::remove_all(dir); }
  // Puts a file under the test's folder and returns its full path, ready for a command line. An
  // existing file is replaced, which lets loops reuse one name. The stream is a temporary, so it
  // is flushed and closed at the end of its statement, before any program is started on the file.
  fs::path Write(const fs::path& relative, const std::string& text) {
    const fs::path file = dir / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  // Five frames keep each run short, so a script step meant to take effect must name a frame from
  // 0 to 4. The data folder is the same for all runs of one test: whatever one run stores, the
  // next one finds.
  std::string Headless(const std::string& more) const {
    return "--headless --data-dir " + (dir / "data").string() + " --frames 5 " + more;
  }
  fs::path dir;
};

// Where a bad text goes in, and how the program must answer it.
struct Reader {
  const char* name;
  // Takes the fixture as an argument, so the same table entry can write into the folder of
  // whichever test is running.
  std::function<CommandResult(BadInputTest&, const std::string& text)> run;
  int exitCode;
};

class BadTextTest : public BadInputTest {
 protected:
  std::vector<Reader> Readers() {
    return {
        {"items file", [](BadInputTest& t, const std::string& text) {
           // The file lies in the folder that Headless passes as --data-dir, so no extra argument
           // is needed. Exit 0 is expected here: bad saved items are reported, and the game still
           // runs its frames.
           t.Write("data/iData.json", text);
           return RunWisp(t.Headless(""));
         }, 0},
        {"level file", [](BadInputTest& t, const std::string& text) {  // a level that does not load is not played
           return RunWisp(t.Headless("--level " + t.Write("Level.json", text).string()));
         }, 2},
        {"services settings", [](BadInputTest& t, const std::string& text) {
           // Also exit 0, as for the items file: unreadable services settings do not stop the
           // game. The content folder holds nothing but this file.
           t.Write("content/Settings/Services.json", text);
           return RunWisp(t.Headless("--content " + (t.dir / "content").string()));
         }, 0},
        {"input script", [](BadInputTest& t, const std::string& text) {
           return RunWisp(t.Headless("--input " + t.Write("script.json", text).string()));
         }, 2},
        {"wisp-lint", [](BadInputTest& t, const std::string& text) {
           // The linter has its own exit code for content with problems, 1, where the game answers
           // a bad level or script with 2.
           return RunCommand(std::string(WISP_LINT_BINARY) + " " + t.Write("content/Resources/Bad.json", text).string());
         }, 1},
    };
  }
};

// Crosses five readers with four texts, 20 runs in all. The expected fragments name no file or
// reader, so one message per text serves all five.
TEST_F(BadTextTest, EveryReaderAnswersEveryBadTextWithOneLine) {
  struct Text {
    const char* name;
    std::string text;
    const char* message;
  };
  // 1e400 is correct JSON grammar but lies beyond the largest double, about 1.8e308, so the parser
  // itself must refuse it. The surrounding keys give the text the outline of a script or an items
  // file, though the number is what must be reported.
  const Text texts[] = {
      {"a number beyond a double", R"({"steps": [], "skinsData": [], "name": "x", "v": 1e400})",
       "is not valid JSON: number overflow parsing '1e400'"},
      {"a negative number beyond a double", R"({"steps": [], "v": [-1e400]})", "number overflow parsing '-1e400'"},
      {"nesting 12,500 deep", Nested(12500), "nests deeper than 256 levels"},
      {"a text cut short", R"({"steps": [{"frame": 1, )", "is truncated"},
  };
  for (const Reader& reader : Readers())
    for (const Text& t : texts) {
      SCOPED_TRACE(std::string(reader.name) + ", " + t.name);
      const CommandResult r = reader.run(*this, t.text);
      EXPECT_EQ(r.exitCode, reader.exitCode) << r.out;
      EXPECT_NE(r.out.find(t.message), std::string::npos) << r.out;
    }
}

TEST_F(BadInputTest, EveryWrongStepFieldIsExitTwoNamingTheStepAndTheField) {
  struct Case {
    const char* step;
    const char* message;
  };
  // The large numbers are picked at the edges of the types. 4294967296 is 2 to the 32nd and would
  // turn into frame 0 if cut to 32 bits; 4294967295 would turn into finger -1; 1e39 is a fine
  // double but exceeds the largest float, about 3.4e38. Messages are matched as fragments, so some
  // entries stop before the offending value.
  const Case cases[] = {
      {R"({"frame": 1, "key": "A", "action": 5})", "step 1: \"action\" must be a string, not 5"},
      {R"({"frame": 1, "key": "A", "action": "hold"})", "step 1: \"action\" must be \"press\", \"down\" or \"up\""},
      {R"({"frame": 4294967296, "press": "startLevelButton"})", "step 1: \"frame\" must be a whole number from 0 to 2147483647, not 4294967296"},
      {R"({"frame": -1, "press": "startLevelButton"})", "step 1: \"frame\" must be a whole number from 0"},
      {R"({"frame": 1.5, "press": "startLevelButton"})", "step 1: \"frame\" must be a whole number"},
      {R"({"press": "startLevelButton"})", "step 1: needs a \"frame\""},
      {R"({"frame": 1, "touch": "begin", "finger": 4294967295, "x": 1, "y": 1})", "step 1: \"finger\" must be a whole number from 0 to 2147483647"},
      {R"({"frame": 1, "touch": "begin", "finger": -1, "x": 1, "y": 1})", "step 1: \"finger\" must be a whole number from 0"},
      {R"({"frame": 1, "mouse": "down", "button": 7, "x": 1, "y": 1})", "step 1: \"button\" must be a whole number from 0 to 2, not 7"},
      {R"({"frame": 1, "mouse": "down", "button": "left", "x": 1, "y": 1})", "step 1: \"button\" must be a whole number from 0 to 2, not \"left\""},
      {R"({"frame": 1, "mouse": 3})", "step 1: \"mouse\" must be a string, not 3"},
      {R"({"frame": 1, "touch": ["begin"]})", "step 1: \"touch\" must be a string"},
      {R"({"frame": 1, "press": 12})", "step 1: \"press\" must be a string, not 12"},
      {R"({"frame": 1, "key": 65})", "step 1: \"key\" must be a string, not 65"},
      {R"({"frame": 1, "touch": "begin", "x": 1e39, "y": 1})", "step 1: needs numbers \"x\" and \"y\""},
      {R"({"frame": 1, "touch": "move", "x": "1", "y": 1})", "step 1: needs numbers \"x\" and \"y\""},
      {R"({"frame": 1, "mouse": "up", "x": 5})", "step 1: needs numbers \"x\" and \"y\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // A good step goes first, so the step under test has index 1, counted from 0. A reader that
    // always said "step 0" would fail here.
    const fs::path script = Write("script.json", std::string(R"({"steps": [{"frame": 0, "key": "A"}, )") + c.step + "]}");
    const CommandResult r = RunWisp(Headless("--input " + script.string()));
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
  }
}

TEST_F(BadInputTest, APressInTheFrameTheGameSceneComesUpStartsTheLevel) {
  // The game scene comes up at the end of frame 1: frames 0 and 1 find no button and say so, from
  // frame 2 on the press starts the level.
  for (int frame : {0, 1, 2, 3}) {
    SCOPED_TRACE(frame);
    // Each run begins without a store, so a level started by the previous press cannot influence
    // this one. The script lies beside the data folder, not in it.
    fs::remove_all(dir / "data");
    const fs::path script =
        Write("press.json", R"({"steps": [{"frame": )" + std::to_string(frame) + R"(, "press": "startLevelButton"}]})");
    const CommandResult r = RunWisp(Headless("--input " + script.string()));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // The two checks are opposites: at frame 1 the level must not start and the complaint must
    // appear, at frame 2 the reverse. A press that is lost without a word fails the second check,
    // and the exit code is 0 either way.
    EXPECT_EQ(r.HasLine("OnGameStarted_1"), frame >= 2) << r.out;
    EXPECT_EQ(r.out.find("cannot press \"startLevelButton\"") != std::string::npos, frame < 2) << r.out;
  }
}

TEST_F(BadInputTest, DumpingTheStoreNeedsOnlyReadAccessAndAnUnreadableOneFails) {
  const std::string data = "--data-dir " + (dir / "data").string();
  // Nothing stored yet: nothing to print, and nothing is created.
  CommandResult empty = RunWisp(data + " --dump-prefs");
  EXPECT_EQ(empty.exitCode, 0) << empty.out;
  EXPECT_EQ(empty.out, "");
  EXPECT_TRUE(fs::is_empty(dir / "data"));
  // A store written by a game, then made read-only with its folder: it is listed, and nothing is
  // written beside it.
  ASSERT_EQ(RunWisp(Headless("--set-pref Coins=12 --set-pref Name=Boo")).exitCode, 0);
  // The file is locked before its folder. With no write permission on the folder, the dump cannot
  // create a journal or any other file next to the store.
  fs::permissions(dir / "data" / "prefs.sqlite3", fs::perms::owner_read | fs::perms::group_read);
  fs::permissions(dir / "data", fs::perms::owner_read | fs::perms::owner_exec);
  // A default-made directory_iterator, the {} here, is the end of the range. The listings are
  // compared by size only, which is enough to notice a file added or removed.
  std::vector<fs::path> before(fs::directory_iterator(dir / "data"), {});
  CommandResult dump = RunWisp(data + " --dump-prefs");
  std::vector<fs::path> after(fs::directory_iterator(dir / "data"), {});
  // Write access comes back right after the second listing, because the removal further down and
  // TearDown both have to delete files in this folder.
  fs::permissions(dir / "data", fs::perms::owner_all);
  EXPECT_EQ(dump.exitCode, 0) << dump.out;
  EXPECT_TRUE(dump.HasLine("Coins=12")) << dump.out;
  EXPECT_TRUE(dump.HasLine("Name=Boo")) << dump.out;
  EXPECT_EQ(before.size(), after.size());
  // A store that cannot be read: exit 4 with the reason.
  fs::remove(dir / "data" / "prefs.sqlite3");
  fs::remove_all(dir / "data" / "iData.json");
  // A SQLite file begins with a fixed 16-byte header text, and this one does not, hence "file is
  // not a database". The old store had to be removed first: it was still read-only, so it could
  // not simply be opened again for writing.
  Write("data/prefs.sqlite3", "this is not a store, just some text that is long enough");
  CommandResult bad = RunWisp(data + " --dump-prefs");
  EXPECT_EQ(bad.exitCode, 4) << bad.out;
  EXPECT_NE(bad.out.find("cannot read the store \"" + (dir / "data" / "prefs.sqlite3").string() + "\": file is not a database"),
            std::string::npos)
      << bad.out;
}

TEST_F(BadInputTest, ANumberBeyondAnIntGivenToSetPrefIsStoredAsAStringAndSaysSo) {
  const CommandResult r = RunWisp(Headless("--set-pref CurrentCoins=99999999999 --dump-prefs"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(r.HasLine("warning: --set-pref CurrentCoins=99999999999: the number is outside the int range, so it is "
                        "stored as a string"))
      << r.out;
  // All eleven digits must come back. The value is above 2147483647, and wrapping or clamping it
  // to an int would show here as a different number.
  EXPECT_TRUE(r.HasLine("CurrentCoins=99999999999")) << r.out;
}

TEST_F(BadInputTest, LintRefusesAFileThatLinksOutOfItsContentRoot) {
  const fs::path secret = Write("elsewhere/Secret.json", R"({"name": "Secret"})");
  Write("content/Resources/Fine.json", R"({"name": "Fine"})");
  // The link's own path is inside Resources and only its target is outside, so the linter has to
  // resolve the link to notice. The target is valid JSON, which leaves the location as the sole
  // complaint.
  fs::create_symlink(secret, dir / "content/Resources/Linked.json");
  const CommandResult r = RunCommand(std::string(WISP_LINT_BINARY) + " " + (dir / "content").string());
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("Linked.json: links out of " + (dir / "content/Resources").string() + "; the game does not read it"),
            std::string::npos)
      << r.out;
}

}  // namespace

namespace {

TEST_F(BadInputTest, ContentNumbersThatAnIntOrAFloatCannotHoldAreErrorsNotWrappedValues) {
  struct Case {
    const char* json;
    const char* message;
  };
  // The integers are chosen so that a cut to 32 bits would look valid: 4294967296 becomes layer 0,
  // and 4294967301 becomes 5 levels. 1e39 and -1e300 fit a double but not a float, so they must be
  // caught before they turn into infinity.
  const Case cases[] = {
      {R"({"name": "L", "layer": 4294967296})", "object \"L\": \"layer\" must be an integer from 0 to 31"},
      {R"({"name": "P", "position": [1e39, 0, 0]})", "object \"P\": \"position\" must be [x, y, z], numbers a float holds"},
      {R"({"name": "Q", "scale": -1e300})", "object \"Q\": \"scale\" must be [x, y, z]"},
      {R"({"name": "G", "components": [{"type": "GameManager", "totalLevels": 4294967301}]})",
       "object \"G\", component GameManager, field \"totalLevels\": expected an integer from -2147483648 to 2147483647, "
       "not 4294967301"},
      {R"({"name": "S", "components": [{"type": "ShapeRenderer", "size": [1e39, 1, 1]}]})",
       "object \"S\", component ShapeRenderer, field \"size\": expected a list of 3 numbers a float holds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const CommandResult r = RunCommand(std::string(WISP_LINT_BINARY) + " " + Write("Bad.json", c.json).string());
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
  }
}

}  // namespace
