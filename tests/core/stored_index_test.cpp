// Stored level and template indices that no play could produce (a damaged or hand-edited store)
// read as 0 with one line, so no sum made with them can overflow.
#include "core/game_manager.h"
#include "core/level_view.h"
#include "support/game.h"

namespace wisp {
namespace {

struct StoredIndices {
  const char* name;
  std::string levelIndex, prefabIndex;
  const char* warning;       // the one line, or "" for none
  const char* started;       // the level start's log line
  const char* firstLevel;    // the template built at launch
  const char* nextLevel;     // the template built after GoToNextLevel
};
void PrintTo(const StoredIndices& c, std::ostream* os) { *os << c.name; }

class StoredIndexTest : public testing::GameTest, public ::testing::WithParamInterface<StoredIndices> {
 protected:
  size_t LinesContaining(std::string_view text) const {
    return std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(text) != l.npos; });
  }
};

TEST_P(StoredIndexTest, OutOfRangeIndicesReadAsZeroAndNoSumOverflows) {
  const StoredIndices& c = GetParam();
  options.setPrefs = {{"CurrentLevelIndex", c.levelIndex}, {"CurrentPrefabIndex", c.prefabIndex}};
  Launch();
  GameManager& gm = *GameManager::get();
  EXPECT_EQ(gm.currentLevel->gameObject().name(), c.firstLevel);
  gm.StartLevel();
  EXPECT_TRUE(Logged(c.started));
  if (*c.warning) {
    EXPECT_EQ(LinesContaining(c.warning), 1u);
  } else {
    EXPECT_EQ(LinesContaining("; reading 0"), 0u);
  }
  gm.GoToNextLevel();
  Step();
  EXPECT_EQ(GameManager::get()->currentLevel->gameObject().name(), c.nextLevel);
}

INSTANTIATE_TEST_SUITE_P(
    Indices, StoredIndexTest,
    ::testing::Values(
        StoredIndices{"InRange", "3", "2", "", "OnGameStarted_4", "Level_003", "Level_004"},
        StoredIndices{"LevelIndexAtIntMax", "2147483647", "0",
                      "\"CurrentLevelIndex\" holds 2147483647, outside 0 to 1000000000; reading 0", "OnGameStarted_1",
                      "Level_001", "Level_002"},
        StoredIndices{"NegativeLevelIndex", "-7", "0", "\"CurrentLevelIndex\" holds -7", "OnGameStarted_1",
                      "Level_001", "Level_002"},
        StoredIndices{"PrefabIndexAtIntMax", "0", "2147483647", "\"CurrentPrefabIndex\" holds 2147483647",
                      "OnGameStarted_1", "Level_001", "Level_002"},
        // Past the last template: Level_001 stands in, and the next level joins the loop instead of
        // counting up on Level_001 for ever.
        StoredIndices{"PrefabIndexPastTheLastTemplate", "12", "40", "", "OnGameStarted_13", "Level_001",
                      "Level_002"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wisp
