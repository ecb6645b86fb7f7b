/*
 * Runs the Prefs calls against a SQLite file and an in-memory backend, then checks what the file
 * keeps across restarts, kills and damage. Prefs is a static front for one current backend, so a
 * test opens or installs a backend, works through Prefs, and the fixture closes it before its
 * folder is deleted. PrefsBehaviour holds what both backends must share, while the later fixtures
 * deal with the disk alone. Log lines are compared as strictly as values, because a fallback to a
 * default or to memory is reported there.
 */
#include "platform/store/prefs.h"

#include <climits>
#include <csignal>

#include <sqlite3.h>

#include "platform/store/memory_prefs_backend.h"
#include "platform/store/sqlite_prefs_backend.h"
#include "store_test_support.h"

namespace wisp {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Keys that would break a store building SQL from text, plus unicode, case and spacing variants.
const std::vector<std::string> kAwkwardKeys = {
    "it's",
    "say \"boo\"",
    "x; DROP TABLE prefs; --",
    "Robert'); DELETE FROM prefs; --",
    "Tuto_Tap to possess_Level 1",
    "ключ",
    "👻 ghost",
    "",
    "key",
    "Key",
    "key ",
    "%_*?",
    std::string("nul\0inside", 10),
};

// The same behaviour on every backend: the SQLite file and the in-memory one.
class PrefsBehaviour : public testing::StoreTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The base SetUp has to run first, as it creates the folder used here. The else belongs to
    // this if although a macro stands between them, because gtest's macros are built to allow
    // that.
    if (std::string(GetParam()) == "sqlite") ASSERT_TRUE(Prefs::Open(dir / kPrefsFileName));
    else Prefs::UseBackend(std::make_unique<MemoryPrefsBackend>());
  }
  void TearDown() override {
    // Closing first lets the backend finish with its file before the folder goes, and while the
    // log is still captured.
    Prefs::Close();
    StoreTest::TearDown();
  }
};

INSTANTIATE_TEST_SUITE_P(Backends, PrefsBehaviour, ::testing::Values("sqlite", "memory"));

TEST_P(PrefsBehaviour, IntsRoundTripWholeRange) {
  for (int v : {0, 1, -1, 1250, INT_MAX, INT_MIN}) {
    Prefs::SetInt("CurrentCoins", v);
    // The default 7 is not among the tested values, so a lost write cannot pass for a stored one.
    EXPECT_EQ(Prefs::GetInt("CurrentCoins", 7), v);
  }
}

TEST_P(PrefsBehaviour, StringsRoundTripVerbatim) {
  // The last value needs its length, 6, because a string built from a plain char pointer would end
  // at the NUL.
  for (const std::string& v : std::vector<std::string>{"", "Boo", "Élise 👻", "line\nbreak", "a'b\"c;", std::string("nul\0in", 6)}) {
    Prefs::SetString("PlayerName", v);
    EXPECT_EQ(Prefs::GetString("PlayerName", "x"), v);
  }
}

TEST_P(PrefsBehaviour, AbsentKeysReadAsTheDefault) {
  EXPECT_EQ(Prefs::GetInt("CurrentLevelIndex"), 0);
  EXPECT_EQ(Prefs::GetInt("CurrentLevelIndex", 3), 3);
  EXPECT_EQ(Prefs::GetString("PlayerName"), "");
  EXPECT_EQ(Prefs::GetString("PlayerName", "Ghost"), "Ghost");
  EXPECT_TRUE(log.empty());
}

TEST_P(PrefsBehaviour, WrongTypedReadGivesTheDefaultWithOneLogLinePerKey) {
  Prefs::SetString("CurrentCoins", "12");
  Prefs::SetInt("PlayerName", 5);
  EXPECT_EQ(Prefs::GetInt("CurrentCoins", 3), 3);
  // The second wrong read gives the default again but adds no log line; the expected log has one
  // line for this key.
  EXPECT_EQ(Prefs::GetInt("CurrentCoins", 3), 3);
  EXPECT_EQ(Prefs::GetString("PlayerName", "Ghost"), "Ghost");
  EXPECT_EQ(log, (std::vector<std::string>{
                     "warning: Prefs: \"CurrentCoins\" holds a string, not an int; reading the default 3",
                     "warning: Prefs: \"PlayerName\" holds an int, not a string; reading the default \"Ghost\""}));
  // The stored value is untouched, and a rewrite with the other type takes over.
  EXPECT_EQ(Prefs::GetString("CurrentCoins"), "12");
  Prefs::SetInt("CurrentCoins", 40);
  EXPECT_EQ(Prefs::GetInt("CurrentCoins"), 40);
  // Written again: a new wrong read is reported again.
  log.clear();
  // Writing the key makes it reportable again, so this read adds one line to the cleared log.
  Prefs::SetString("CurrentCoins", "oops");
  EXPECT_EQ(Prefs::GetInt("CurrentCoins"), 0);
  EXPECT_EQ(log.size(), 1u);
}

TEST_P(PrefsBehaviour, AnIntSetAfterAStringReadsBackAsTheInt) {
  // The pairs include numbers that look like the text before them, such as "12" then 12. If a
  // write were skipped as unchanged, the string would stay and GetInt would return 99, a number in
  // none of the cases.
  const std::pair<const char*, int> cases[] = {{"12", 12}, {"12", 13}, {"oops", 0}, {"", -5}, {"7", INT_MIN}};
  for (const auto& [text, number] : cases) {
    Prefs::SetString("CurrentCoins", text);
    Prefs::SetInt("CurrentCoins", number);
    EXPECT_EQ(Prefs::GetInt("CurrentCoins", 99), number) << "after the string \"" << text << "\"";
  }
  EXPECT_TRUE(log.empty());
}

TEST_P(PrefsBehaviour, PresenceAndDeletion) {
  EXPECT_FALSE(Prefs::HasKey("HouseTutorialShown"));
  Prefs::SetInt("HouseTutorialShown", 0);  // a zero or an empty string is still present
  Prefs::SetString("ShowOnce_intro", "");
  Prefs::SetInt("isPurchased_sofa", 1);
  EXPECT_TRUE(Prefs::HasKey("HouseTutorialShown"));
  EXPECT_TRUE(Prefs::HasKey("ShowOnce_intro"));
  // The name differs only in its first letter, so this shows that keys are case-sensitive.
  EXPECT_FALSE(Prefs::HasKey("houseTutorialShown"));

  Prefs::DeleteKey("HouseTutorialShown");
  // Deleting a key that was never set must do nothing to the others.
  Prefs::DeleteKey("NeverSet");
  EXPECT_FALSE(Prefs::HasKey("HouseTutorialShown"));
  EXPECT_EQ(Prefs::GetInt("HouseTutorialShown", 9), 9);
  EXPECT_TRUE(Prefs::HasKey("isPurchased_sofa"));

  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("isPurchased_sofa"));
  EXPECT_FALSE(Prefs::HasKey("ShowOnce_intro"));
  EXPECT_TRUE(Prefs::AllSorted().empty());
}

TEST_P(PrefsBehaviour, AwkwardKeysAreStoredVerbatimAndApart) {
  // The value is the key's index, so two keys merged into one give a wrong number: if trailing
  // spaces were ignored, "key" would read 10, written for "key ", instead of its own 8.
  for (size_t i = 0; i < kAwkwardKeys.size(); ++i) Prefs::SetInt(kAwkwardKeys[i], static_cast<int>(i));
  for (size_t i = 0; i < kAwkwardKeys.size(); ++i)
    EXPECT_EQ(Prefs::GetInt(kAwkwardKeys[i], -1), static_cast<int>(i)) << "key: " << kAwkwardKeys[i];
  EXPECT_EQ(Prefs::AllSorted().size(), kAwkwardKeys.size());
  EXPECT_FALSE(Prefs::HasKey("nul"));  // the key is not cut at its NUL byte
}

TEST_P(PrefsBehaviour, AllSortedListsEveryKeyAsTextInByteOrder) {
  Prefs::SetString("PlayerName", "Boo=1");
  Prefs::SetInt("CurrentCoins", -20);
  Prefs::SetInt("AchievementState_10", 2);
  Prefs::SetInt("AchievementState_2", 1);
  Prefs::SetString("ключ", "é");
  Prefs::SetInt("active", 1);  // lower case sorts after upper case
  // Order is by bytes and not by number, so "_10" comes before "_2" because '1' is less than '2'.
  // The Cyrillic key comes last, as its UTF-8 bytes are all above the ASCII range.
  EXPECT_EQ(Prefs::AllSorted(), (Entries{{"AchievementState_10", "2"},
                                         {"AchievementState_2", "1"},
                                         {"CurrentCoins", "-20"},
                                         {"PlayerName", "Boo=1"},
                                         {"active", "1"},
                                         {"ключ", "é"}}));
}

// The SQLite store on disk.
class PrefsStore : public testing::StoreTest {
 protected:
  void TearDown() override {
    Prefs::Close();
    StoreTest::TearDown();
  }
  std::filesystem::path file() const { return dir / kPrefsFileName; }
};

TEST_F(PrefsStore, ValuesSurviveARestart) {
  ASSERT_TRUE(Prefs::Open(file()));
  Prefs::SetInt("CurrentLevelIndex", 4);
  Prefs::SetString("PlayerName", "Boo");
  Prefs::SetInt("Gone", 1);
  Prefs::DeleteKey("Gone");
  // Storing the key as its own value puts the quotes, the empty string and the NUL through the
  // value path too, and shows a mix-up between entries after reopening.
  for (const auto& key : kAwkwardKeys) Prefs::SetString(key, key);
  Prefs::Close();
  EXPECT_FALSE(Prefs::HasKey("PlayerName"));  // closed: back to an empty in-memory store

  ASSERT_TRUE(Prefs::Open(file()));
  EXPECT_EQ(Prefs::GetInt("CurrentLevelIndex"), 4);
  EXPECT_EQ(Prefs::GetString("PlayerName"), "Boo");
  EXPECT_FALSE(Prefs::HasKey("Gone"));
  for (const auto& key : kAwkwardKeys) EXPECT_EQ(Prefs::GetString(key, "?"), key);
  EXPECT_TRUE(log.empty());
}

TEST_F(PrefsStore, AnIntSetAfterAStringIsStillAnIntAfterARestart) {
  ASSERT_TRUE(Prefs::Open(file()));
  Prefs::SetString("CurrentCoins", "12");
  Prefs::SetInt("CurrentCoins", 30);
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(file()));
  // Had the value come back from disk as a string, this would read 99 and log a warning.
  EXPECT_EQ(Prefs::GetInt("CurrentCoins", 99), 30);
  EXPECT_TRUE(log.empty());
}

TEST_F(PrefsStore, SetsWithoutASaveSurviveTheGameBeingKilled) {
  RunInChildThatDies([&] {
    // The child opens the store itself, since a SQLite connection must not be carried across a
    // fork. Leaving with _exit(1) is not death by SIGKILL, so the helper reports a failed open as
    // a test failure.
    if (!Prefs::Open(file())) _exit(1);
    Prefs::SetInt("CurrentCoins", 77);
    Prefs::SetString("PlayerName", "Boo");
    Prefs::SetInt("CurrentCoins", 78);
    // SIGKILL runs no destructors, so neither Close nor Save helps; what the parent reads was
    // stored by the setters alone.
    raise(SIGKILL);
  });
  ASSERT_TRUE(Prefs::Open(file()));
  EXPECT_EQ(Prefs::GetInt("CurrentCoins"), 78);
  EXPECT_EQ(Prefs::GetString("PlayerName"), "Boo");
}

TEST_F(PrefsStore, SaveLeavesEverythingInTheMainFile) {
  ASSERT_TRUE(Prefs::Open(file()));
  Prefs::SetInt("CurrentCoins", 31);
  Prefs::Save();
  // A copy of the main file alone, without its WAL, holds the value.
  const auto copy = dir / "copy.sqlite3";
  // Prefs is still open during the copy, so the value must have reached the main file through Save
  // and not through closing.
  std::filesystem::copy_file(file(), copy);
  std::string error;
  auto store = SqlitePrefsBackend::Open(copy, error);
  ASSERT_TRUE(store) << error;
  EXPECT_EQ(store->Get("CurrentCoins"), PrefValue(31));
}

TEST_F(PrefsStore, ASecondGameOnTheSameFileIsRefused) {
  ASSERT_TRUE(Prefs::Open(file()));
  std::string error;
  // Both connections live in this one process; SQLite keeps their locks apart all the same, so no
  // second process is needed.
  EXPECT_EQ(SqlitePrefsBackend::Open(file(), error), nullptr);
  EXPECT_EQ(error, "another running game holds it: database is locked");
}

// Store files that cannot be used: the game goes on in memory and the file is left as it was.
struct BadStore {
  const char* name;
  // Creates the unusable store at the given path, before Prefs::Open is tried on it.
  std::function<void(const std::filesystem::path&)> make;
  // Text that must appear somewhere in the single log line, whose start and end are checked
  // separately.
  const char* reason;
};
void PrintTo(const BadStore& s, std::ostream* os) { *os << s.name; }

void FillAndClose(const std::filesystem::path& file) {
  ASSERT_TRUE(Prefs::Open(file));
  // 400 values of 40 bytes make 16000 bytes before keys are counted, so the file is long enough
  // for the damage done at offset 8200.
  for (int i = 0; i < 400; ++i) Prefs::SetString("AchievementState_" + std::to_string(i), std::string(40, 'x'));
  // Closing the last connection makes SQLite move its WAL into the main file, so the caller then
  // damages a file that holds the data.
  Prefs::Close();
}

void Overwrite(const std::filesystem::path& file, size_t offset, size_t count) {
  std::string bytes = testing::Slurp(file);
  // Checked before the loop, because writing past the end of the string would be undefined
  // behaviour.
  ASSERT_GE(bytes.size(), offset + count);
  // Gives the same varying bytes on each run: 0xA5, 0xA4, 0xA7 and so on.
  for (size_t i = 0; i < count; ++i) bytes[offset + i] = static_cast<char>(0xA5 ^ i);
  testing::Spit(file, bytes);
}

class PrefsBadStore : public PrefsStore, public ::testing::WithParamInterface<BadStore> {};

// The cases fail at different depths. DamagedPage writes 64 bytes at 4096 * 2 + 8 = 8200, leaving
// the file's start intact, while DamagedHeader replaces the first 16 bytes, where SQLite keeps its
// format string.
const BadStore kBadStores[] = {
    {"TextFile", [](const auto& f) { testing::Spit(f, "CurrentCoins=10\nPlayerName=Boo\n"); },
     "file is not a database"},
    {"DamagedPage", [](const auto& f) { FillAndClose(f); Overwrite(f, 4096 * 2 + 8, 64); }, "damaged"},
    {"DamagedHeader", [](const auto& f) { FillAndClose(f); Overwrite(f, 0, 16); }, "file is not a database"},
    {"Truncated",
     [](const auto& f) {
       FillAndClose(f);
       // The start of the file is untouched, so it still looks like a database, but the second
       // half of its pages is gone.
       std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
     },
     "database disk image is malformed"},
    {"Folder", [](const auto& f) { std::filesystem::create_directory(f); }, "unable to open database file"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PrefsBadStore, ::testing::ValuesIn(kBadStores),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PrefsBadStore, GameGoesOnInMemoryWithOneLogLine) {
  GetParam().make(file());
  const bool folder = std::filesystem::is_directory(file());
  const std::string before = folder ? "" : testing::Slurp(file());
  // Some cases use Prefs themselves to build the file, so the log is emptied to count only lines
  // from the Open below.
  log.clear();

  EXPECT_FALSE(Prefs::Open(file()));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].starts_with("error: Prefs: cannot use the store \"" + file().string() + "\" (")) << log[0];
  EXPECT_NE(log[0].find(GetParam().reason), std::string::npos) << log[0];
  EXPECT_TRUE(log[0].ends_with("); preferences are kept in memory for this run")) << log[0];

  Prefs::SetInt("CurrentCoins", 5);
  EXPECT_EQ(Prefs::GetInt("CurrentCoins"), 5);
  // With the fallback in use, Save and Close must not write to the rejected file; its bytes are
  // compared below.
  Prefs::Save();
  Prefs::Close();
  if (!folder) {
    EXPECT_EQ(testing::Slurp(file()), before);
  }
  // The failed open must not leave a side file next to the store either.
  EXPECT_FALSE(std::filesystem::exists(dir / (std::string(kPrefsFileName) + "-wal")));
}

TEST_F(PrefsStore, MissingFolderGoesOnInMemory) {
  // Open returns false and yet Prefs stays usable, so a caller may carry on without checking the
  // result.
  EXPECT_FALSE(Prefs::Open(dir / "no-such-folder" / kPrefsFileName));
  ASSERT_EQ(log.size(), 1u);
  Prefs::SetString("PlayerName", "Boo");
  EXPECT_EQ(Prefs::GetString("PlayerName"), "Boo");
}

}  // namespace
}  // namespace wisp

namespace wisp {
namespace {

// A store made by another program: the same table without its range check, holding a 64-bit integer.
class ForeignStore : public testing::StoreTest {
 protected:
  void TearDown() override {
    Prefs::Close();
    StoreTest::TearDown();
  }
  std::filesystem::path file() const { return dir / kPrefsFileName; }
  // Goes to SQLite directly, so that the table's definition and contents are the test's own. The
  // connection is closed again before Prefs opens the file.
  void MakeStore(const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
};

TEST_F(ForeignStore, AnIntegerBeyondAnIntReadsAsAbsentWithOneLineAndIsListedWhole) {
  // An ANY column in a STRICT table keeps a value's type as given. 99999999999 is above the int
  // maximum of 2147483647, so GetInt falls back to 3, while AllSorted prints the full number.
  MakeStore("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID;"
            "INSERT INTO prefs VALUES ('CurrentCoins', 99999999999), ('Small', 5);");
  ASSERT_TRUE(Prefs::Open(file()));
  EXPECT_EQ(Prefs::GetInt("CurrentCoins", 3), 3);
  EXPECT_EQ(Prefs::GetInt("CurrentCoins", 3), 3);
  EXPECT_EQ(Prefs::GetInt("Small"), 5);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "warning: Prefs: \"CurrentCoins\" holds 99999999999, outside the int range; it reads as absent"}));
  EXPECT_EQ(Prefs::AllSorted(), (std::vector<std::pair<std::string, std::string>>{{"CurrentCoins", "99999999999"},
                                                                                  {"Small", "5"}}));
}

TEST_F(ForeignStore, ReadOnlyOpeningListsAStoreLeftWithItsWalByAKilledGame) {
  RunInChildThatDies([&] {
    if (!Prefs::Open(file())) _exit(1);
    Prefs::SetInt("CurrentCoins", 41);
    raise(SIGKILL);
  });
  // Makes sure the killed child really left a WAL; without one the read-only opening below would
  // not be tested on this case.
  ASSERT_TRUE(std::filesystem::exists(file().string() + "-wal"));
  std::string error;
  auto store = SqlitePrefsBackend::OpenReadOnly(file(), error);
  ASSERT_TRUE(store) << error;
  // The child neither saved nor closed, so the value may exist only in the WAL, which a read-only
  // opening has to take into account.
  EXPECT_EQ(store->Get("CurrentCoins"), PrefValue(41));
}

}  // namespace
}  // namespace wisp
