/*
 * Pins down what the items data file holds, what a start takes back from it and how bad contents
 * are treated. A test writes iData.json or leaves it absent, launches the game, then checks the
 * item lists, the log lines and the files on disk. The text has to be written before the launch,
 * since that is when the file is read, and later flag changes stay in memory until SaveItems. Two
 * parameterized suites feed in broken files: one checks that a start leaves them as they were, the
 * other that their text outlives later saves.
 */
#include <fstream>

#include "core/game_data_manager.h"
#include "platform/reflect/json.h"
#include "support/game.h"

namespace wisp {
namespace {

class ItemsTest : public testing::GameTest {
 protected:
  GameDataManager& items() { return *GameDataManager::get(); }
  std::filesystem::path file() { return dataDir / "iData.json"; }
  // Reads the raw characters, line breaks included, so a test can compare the file exactly. A file
  // that cannot be opened gives an empty string rather than a failure.
  std::string ReadFileText() {
    std::ifstream in(file());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The stream is a temporary that replaces the old contents and closes at the end of the
  // statement, so the whole text is on disk before the next launch reads it.
  void WriteFileText(const std::string& text) { std::ofstream(file()) << text; }
};

TEST_F(ItemsTest, AFreshInstallLogsTheMissingFileKeepsAuthoredFlagsAndWritesNothing) {
  Launch();
  EXPECT_TRUE(Logged("Data file doesn't exist yet"));
  EXPECT_EQ(items().itemsDataPath, dataDir.string() + "/iData.json");
  EXPECT_EQ(items().GetCurrentSkinItem()->itemID, "a");
  EXPECT_EQ(items().GetCurrentAccessoryItem(), nullptr);
  // Starting the game does not create the file; it first appears with a save.
  EXPECT_FALSE(std::filesystem::exists(file()));
  EXPECT_EQ(items().gameObject().name(), "Data Manager");
}

TEST_F(ItemsTest, TheSavedFileHasTheExactCompactForm) {
  Launch();
  items().SaveItems();
  const Json saved = Json::parse(ReadFileText());
  const std::string text = ReadFileText();
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.find(": "), std::string::npos);
  // An ASSERT, because std::next and the indexing below need both lists to be there.
  ASSERT_EQ(saved.size(), 2u);
  // Key order counts here: sorted keys would put "accesoriesData" first. Both key spellings are
  // part of the file format, so renaming either would cut off existing files.
  EXPECT_EQ(saved.begin().key(), "skinsData");
  EXPECT_EQ(std::next(saved.begin()).key(), "accesoriesData");
  ASSERT_EQ(saved["skinsData"].size(), 4u);
  ASSERT_EQ(saved["accesoriesData"].size(), 4u);
  std::vector<std::string> keys;
  for (const auto& [k, v] : saved["skinsData"][0].items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"Icon", "prefab", "itemID", "name", "isUnlocked", "isCurrent", "isHidden"}));
  EXPECT_EQ(saved["skinsData"][0]["itemID"], "a");
  EXPECT_EQ(saved["skinsData"][0]["isCurrent"], true);
  EXPECT_EQ(saved["skinsData"][2]["isHidden"], true);
  EXPECT_TRUE(saved["skinsData"][0]["Icon"].is_object());
  EXPECT_EQ(saved["accesoriesData"][3]["name"], "Shared Hat");
}

// Only isUnlocked and isCurrent are taken from the file. The name and the hidden flag are written
// out too, but a start uses the catalogue's values for them.
TEST_F(ItemsTest, UnlockedAndCurrentFlagsComeBackAfterARestartNamesAndHiddenFromTheCatalogue) {
  Launch();
  // Each item carries its own flag, so changing skin by hand means clearing "a" as well as setting
  // "b".
  items().GetSkinByID("a")->isCurrent = false;
  items().GetSkinByID("b")->isCurrent = true;
  items().GetSkinByID("b")->isUnlocked = true;
  items().GetItemByID("y")->isUnlocked = true;
  items().SaveItems();
  // Someone edits names and hidden flags in the file: they must not win.
  Json saved = Json::parse(ReadFileText());
  saved["skinsData"][1]["name"] = "Hacked";
  saved["skinsData"][1]["isHidden"] = true;
  WriteFileText(saved.dump());
  Relaunch();
  EXPECT_EQ(items().GetCurrentSkinItem()->itemID, "b");
  EXPECT_TRUE(items().GetItemByID("y")->isUnlocked);
  EXPECT_EQ(items().GetSkinByID("b")->name, "Skin B");
  EXPECT_FALSE(items().GetSkinByID("b")->isHidden);
  // The first launch had no file and did log this line, so the check also relies on Relaunch
  // beginning with a fresh log.
  EXPECT_FALSE(LoggedContaining("Data file doesn't exist yet"));
}

TEST_F(ItemsTest, LookupsFollowTheCatalogueRules) {
  Launch();
  EXPECT_FALSE(items().IsUnlocked("nothing"));
  // "shared" is a locked accessory and an unlocked skin: the accessory answers.
  EXPECT_FALSE(items().IsUnlocked("shared"));
  EXPECT_TRUE(items().IsUnlocked("a"));
  EXPECT_EQ(items().GetItemByID("a"), nullptr);  // skins are never searched
  EXPECT_EQ(items().GetSkinByID("x"), nullptr);
  EXPECT_FALSE(items().AllSkinsUnlocked());
  items().GetSkinByID("b")->isUnlocked = true;
  EXPECT_TRUE(items().AllSkinsUnlocked());  // only the hidden skin "c" is still locked
  // The assignment touches each accessory, so exactly "x" and "y" claim to be worn at the same
  // time.
  for (auto& a : items().accessoryList) a.isCurrent = a.itemID == "y" || a.itemID == "x";
  EXPECT_EQ(items().GetCurrentAccessoryItem()->itemID, "x");  // the first in list order
}

// Housing mode overrides the skin lookup only: it answers "a", the first in the list, although "b"
// is flagged, while the accessory still follows its flag. The mode is read at each call, so no
// reload is needed, and going back to Normal shows that the flags were not altered.
TEST_F(ItemsTest, HousingModeWearsTheFirstSkinWhateverTheFlags) {
  Launch();
  items().GetSkinByID("a")->isCurrent = false;
  items().GetSkinByID("b")->isCurrent = true;
  items().GetItemByID("y")->isCurrent = true;
  GameManager::currentGameMode = GameMode::Housing;
  EXPECT_EQ(items().GetCurrentSkinItem()->itemID, "a");
  EXPECT_EQ(items().GetCurrentAccessoryItem()->itemID, "y");
  GameManager::currentGameMode = GameMode::Normal;
  EXPECT_EQ(items().GetCurrentSkinItem()->itemID, "b");
}

struct BadFile {
  // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  const char* text;
  const char* logged;
};

class BadItemsFileTest : public ItemsTest, public ::testing::WithParamInterface<BadFile> {};

// "b" has to stay locked even where the text tries to unlock it: the string "yes" is not converted
// to true. The last check shows that a start alone neither repairs nor rewrites the file.
TEST_P(BadItemsFileTest, OneClearLineAuthoredFlagsAndTheFileUntouched) {
  WriteFileText(GetParam().text);
  Launch();
  EXPECT_TRUE(LoggedContaining(GetParam().logged)) << GetParam().name;
  EXPECT_EQ(items().GetCurrentSkinItem()->itemID, "a");
  EXPECT_FALSE(items().GetSkinByID("b")->isUnlocked);
  EXPECT_EQ(ReadFileText(), GetParam().text);
}

// The cases narrow from the whole text to one value: cut short, not JSON, wrong root, wrong list,
// wrong flag. Each expects its own wording in the log.
INSTANTIATE_TEST_SUITE_P(
    Files, BadItemsFileTest,
    ::testing::Values(
        BadFile{"Truncated", R"({"skinsData":[{"itemID":"b","isUnlocked":tr)", "is truncated"},
        BadFile{"Garbage", "\x01\x02not json at all", "is not valid JSON"},
        BadFile{"NotAnObject", "[1,2,3]", "does not hold an object"},
        BadFile{"ListIsNotAList", R"({"skinsData":7})", "\"skinsData\" is not a list"},
        BadFile{"WrongFlagType", R"({"skinsData":[{"itemID":"b","isUnlocked":"yes"}]})", "\"isUnlocked\" of \"b\" is not true or false"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return info.param.name; });

// The unknown record stands before "b" on purpose, so the test fails if loading stops at the first
// id it cannot find.
TEST_F(ItemsTest, ARecordNamingNoCatalogueItemIsSkippedAndTheRestApplied) {
  WriteFileText(R"({"skinsData":[{"itemID":"removed","isUnlocked":true},{"itemID":"b","isUnlocked":true}],"accesoriesData":[]})");
  Launch();
  EXPECT_TRUE(LoggedContaining("\"removed\" of \"skinsData\" is not in the catalogue; skipped"));
  EXPECT_TRUE(items().GetSkinByID("b")->isUnlocked);
}

// "a" is loaded with its current flag off and "removed" is dropped, which leaves no skin flagged.
// "a" is then chosen as the first unlocked skin in the list, and exactly one warning says so.
TEST_F(ItemsTest, ACurrentSkinThatLeftTheCatalogueFallsBackToTheFirstUnlockedOneWithOneLine) {
  // The player wore "removed"; "a" was taken off when it was put on.
  WriteFileText(R"({"skinsData":[{"itemID":"a","isUnlocked":true,"isCurrent":false},)"
                R"({"itemID":"removed","isUnlocked":true,"isCurrent":true}],"accesoriesData":[]})");
  Launch();
  ASSERT_TRUE(items().GetCurrentSkinItem());
  EXPECT_EQ(items().GetCurrentSkinItem()->itemID, "a");
  EXPECT_EQ(LinesStartingWith("warning: " + file().string() + ": no current skin").size(), 1u);
}

// The file locks "a" and "shared", and the skins it does not mention keep their authored locked
// state, so there is nothing to fall back to. The lookup then returns null, which callers must
// expect, and no warning is logged.
TEST_F(ItemsTest, ASkinTakenOffWithNothingUnlockedLeavesTheFlagsAsTheyAre) {
  WriteFileText(R"({"skinsData":[{"itemID":"a","isUnlocked":false,"isCurrent":false},)"
                R"({"itemID":"shared","isUnlocked":false}],"accesoriesData":[]})");
  Launch();
  EXPECT_EQ(items().GetCurrentSkinItem(), nullptr);
  EXPECT_FALSE(LoggedContaining("no current skin"));
}

// A skin with no record keeps its authored flag. Checking both "b", authored locked, and "shared",
// authored unlocked, rules out a plain default of false.
TEST_F(ItemsTest, AnItemAddedAfterTheFileWasWrittenStartsAsAuthored) {
  WriteFileText(R"({"skinsData":[{"itemID":"a","isUnlocked":true,"isCurrent":true}],"accesoriesData":[]})");
  Launch();
  EXPECT_FALSE(items().GetSkinByID("b")->isUnlocked);
  EXPECT_TRUE(items().GetSkinByID("shared")->isUnlocked);
}

}  // namespace
}  // namespace wisp

namespace wisp {
namespace {

// A file that could not be read in full is kept beside it before any save replaces it, so a bought
// skin is never lost to a damaged file; the copy is made once per start.
struct DamagedFile {
  const char* name;
  // A std::string rather than a pointer, because the TooDeep text is put together at run time.
  std::string text;
  const char* logged;
};
// GoogleTest finds this through the type's namespace and prints the case by name instead of
// dumping the bytes of the struct.
void PrintTo(const DamagedFile& d, std::ostream* os) { *os << d.name; }

class DamagedItemsFileTest : public ItemsTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedItemsFileTest, IsKeptAsDamagedBeforeTheNextSaveReplacesIt) {
  WriteFileText(GetParam().text);
  Launch();
  const std::filesystem::path copy = dataDir / "iData.json.damaged";
  EXPECT_TRUE(LoggedContaining(GetParam().logged)) << GetParam().name;
  EXPECT_TRUE(LoggedContaining("the file is kept as " + copy.string()));
  items().SaveItems();
  // By the second save iData.json already holds fresh output, so copying it again would overwrite
  // the only copy of the damaged text.
  items().SaveItems();
  std::ifstream in(copy);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), GetParam().text);
  EXPECT_NE(ReadFileText(), GetParam().text);  // the save did replace the file itself
}

// 1e400 is beyond the largest double, about 1.8e308, and 300 nested lists exceed the limit of 256.
// The last case is valid JSON with the number 1 where a flag belongs: one value that cannot be
// taken is enough for the file to count as damaged.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedItemsFileTest,
    ::testing::Values(
        DamagedFile{"NumberBeyondADouble", R"({"skinsData":[{"itemID":"b","isUnlocked":true,"isCurrent":1e400}]})",
                    "is not valid JSON: number overflow parsing '1e400'"},
        DamagedFile{"Truncated", R"({"skinsData":[{"itemID":"b","isUnlo)", "is truncated"},
        DamagedFile{"TooDeep", "{\"skinsData\":" + std::string(300, '[') + std::string(300, ']') + "}",
                    "nests deeper than 256 levels"},
        DamagedFile{"NotAList", R"({"skinsData":{"b":true}})", "\"skinsData\" is not a list"},
        DamagedFile{"WrongFlagType", R"({"skinsData":[{"itemID":"b","isUnlocked":1}]})", "was read in part"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemsTest, AFileReadInFullLeavesNoDamagedCopy) {
  WriteFileText(R"({"skinsData":[{"itemID":"b","isUnlocked":true}],"accesoriesData":[]})");
  Launch();
  EXPECT_FALSE(std::filesystem::exists(dataDir / "iData.json.damaged"));
  // Shows that the file really was read, so the absent copy is not just the result of a file that
  // was ignored.
  EXPECT_TRUE(items().GetSkinByID("b")->isUnlocked);
}

TEST_F(ItemsTest, ManyRecordsNamingNoItemAreOneLineWithTheirCount) {
  Json skins = Json::array();
  for (int i = 0; i < 100000; ++i) skins.push_back({{"itemID", "gone_" + std::to_string(i)}, {"isUnlocked", true}});
  // The one known id comes last, after 100000 unknown ones, so it is unlocked only if the whole
  // list is walked.
  skins.push_back({{"itemID", "b"}, {"isUnlocked", true}});
  WriteFileText(Json{{"skinsData", skins}, {"accesoriesData", Json::array()}}.dump());
  Launch();
  size_t lines = 0;
  for (const std::string& l : log) lines += l.find("gone_") != std::string::npos;
  EXPECT_EQ(lines, 1u);
  EXPECT_TRUE(LoggedContaining("100000 records of \"skinsData\" name no catalogue item (the first \"gone_0\"); skipped"));
  EXPECT_TRUE(items().GetSkinByID("b")->isUnlocked);
  // Records without a catalogue item are skipped but are not damage, so no copy is kept.
  EXPECT_FALSE(std::filesystem::exists(dataDir / "iData.json.damaged"));
}

TEST_F(ItemsTest, SavesThatKeepFailingAreOneLineAndRecoveryIsAnother) {
  Launch();
  const std::string good = items().itemsDataPath;
  // The folder does not exist, so each write fails. The path is looked up at each save, which lets
  // the test break it and later restore it while the game runs.
  items().itemsDataPath = (dataDir / "no such folder" / "iData.json").string();
  for (int i = 0; i < 3; ++i) items().SaveItems();
  size_t failures = 0;
  for (const std::string& l : log) failures += l.find("cannot save the items") != std::string::npos;
  EXPECT_EQ(failures, 1u);
  items().itemsDataPath = good;
  items().SaveItems();
  // Three failed saves gave one line; the first success reports the count of 3. The fresh install
  // had no file, so its existence below proves that this save wrote it.
  EXPECT_TRUE(LoggedContaining("the items file is written again; 3 writes failed before"));
  EXPECT_TRUE(std::filesystem::exists(file()));
}

}  // namespace
}  // namespace wisp
