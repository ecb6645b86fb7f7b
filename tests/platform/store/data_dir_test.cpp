/*
 * Checks which folder DataDir::Resolve chooses from the explicit option, XDG_DATA_HOME and HOME,
 * and what it does when none can be used. A table drives the order of choice: a row sets both
 * variables, calls Resolve, then compares the result, DataDir::path(), the disk and the log. The
 * environment, the working directory and DataDir::path() belong to the whole process, so the first
 * two are put back and the last is checked after failures too.
 */
#include "platform/store/data_dir.h"

#include <cstdlib>
#include <optional>

#include "store_test_support.h"

namespace wisp {
namespace {

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied before Set runs, because setenv may invalidate the pointer that
    // getenv returned. If the variable was unset, old_ stays empty and the destructor unsets it
    // again instead of leaving an empty string.
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) setenv(name_, value->c_str(), 1);
    else unsetenv(name_);
  }
  // Only the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Which folder wins, given --data-dir and the environment. Paths are relative to the test folder
// unless they start with '!' (used as written).
struct Resolution {
  const char* name;
  std::optional<std::string> explicitDir, xdg, home;
  std::optional<std::string> expected;  // nothing: no folder can be chosen
};
void PrintTo(const Resolution& r, std::ostream* os) { *os << r.name; }

class DataDirResolve : public testing::StoreTest, public ::testing::WithParamInterface<Resolution> {
 protected:
  // Turns a table entry into the value to use: "xdg" becomes the test folder plus "/xdg",
  // "!relative/xdg" becomes "relative/xdg", and "!" alone becomes an empty string, which differs
  // from nothing at all.
  std::optional<std::string> InTestDir(const std::optional<std::string>& p) const {
    if (!p) return std::nullopt;
    if (p->starts_with('!')) return p->substr(1);
    return (dir / *p).string();
  }
};

INSTANTIATE_TEST_SUITE_P(
    Order, DataDirResolve,
    ::testing::Values(
        Resolution{"ExplicitWins", "given", "xdg", "home", "given"},
        Resolution{"ExplicitTrailingSlash", "given/", "xdg", "home", "given"},
        Resolution{"XdgNext", std::nullopt, "xdg", "home", "xdg/wisp"},
        Resolution{"EmptyExplicitIsNotGiven", "!", "xdg", "home", "xdg/wisp"},
        Resolution{"HomeLast", std::nullopt, std::nullopt, "home", "home/.local/share/wisp"},
        Resolution{"EmptyXdgIsUnset", std::nullopt, "!", "home", "home/.local/share/wisp"},
        Resolution{"RelativeXdgIsIgnored", std::nullopt, "!relative/xdg", "home", "home/.local/share/wisp"},
        Resolution{"Nothing", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        Resolution{"RelativeHomeIsIgnored", std::nullopt, std::nullopt, "!relative/home", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(DataDirResolve, PicksAndCreatesTheFolder) {
  const Resolution& r = GetParam();
  // Both variables are set before Resolve reads them, and are restored when the test returns, by
  // the early return as well.
  ScopedEnv xdg("XDG_DATA_HOME", InTestDir(r.xdg));
  ScopedEnv home("HOME", InTestDir(r.home));
  auto chosen = DataDir::Resolve(InTestDir(r.explicitDir));
  if (!r.expected) {
    EXPECT_EQ(chosen, std::nullopt);
    EXPECT_TRUE(DataDir::path().empty());
    EXPECT_EQ(log, (std::vector<std::string>{
                       "error: Data dir: neither --data-dir, $XDG_DATA_HOME nor $HOME names a folder"}));
    return;
  }
  const std::filesystem::path expected = dir / *r.expected;
  // Paths compare element by element, and "given/" has an extra empty last element, so the
  // ExplicitTrailingSlash row passes only if the slash was dropped.
  EXPECT_EQ(chosen, expected);
  EXPECT_EQ(DataDir::path(), expected);
  EXPECT_TRUE(std::filesystem::is_directory(expected));
  EXPECT_TRUE(log.empty());
}

class DataDirTest : public testing::StoreTest {};

TEST_F(DataDirTest, RelativeExplicitFolderIsMadeAbsolute) {
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  auto chosen = DataDir::Resolve("saves/run1");
  // Restored before the checks and before TearDown deletes the folder, so the process is not left
  // in a directory that no longer exists.
  std::filesystem::current_path(cwd);
  EXPECT_EQ(chosen, dir / "saves" / "run1");
  EXPECT_TRUE(DataDir::path().is_absolute());
}

TEST_F(DataDirTest, AFileInTheWayIsAnError) {
  // A successful choice comes first, so that there is a previous folder for the failed call to
  // forget.
  ASSERT_TRUE(DataDir::Resolve((dir / "ok").string()));
  testing::Spit(dir / "blocker", "x");
  EXPECT_EQ(DataDir::Resolve((dir / "blocker").string()), std::nullopt);
  EXPECT_TRUE(DataDir::path().empty());  // not the previous folder
  ASSERT_EQ(log.size(), 1u);
  // Only the start is compared; the reason after the colon is left open.
  EXPECT_TRUE(log[0].starts_with("error: Data dir: cannot create \"" + (dir / "blocker").string() + "\": "))
      << log[0];
}

}  // namespace
}  // namespace wisp
