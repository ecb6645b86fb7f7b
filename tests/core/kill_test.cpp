// A game killed (SIGKILL) at random moments while it earns coins and saves the items file: after
// each kill the next start finds every change the game had finished, and nothing damaged.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "core/game_data_manager.h"
#include "economy/currency_manager.h"
#include "support/game.h"

namespace wisp {
namespace {

// The accessories' unlocked flags after change `n`: the bits of n.
std::vector<bool> Pattern(int n, size_t count) {
  std::vector<bool> flags(count);
  for (size_t k = 0; k < count; ++k) flags[k] = (n >> k) & 1;
  return flags;
}

std::vector<bool> UnlockedAccessories() {
  std::vector<bool> flags;
  for (const AccessoryItemData& a : GameDataManager::get()->accessoryList) flags.push_back(a.isUnlocked);
  return flags;
}

class KillTest : public testing::GameTest {
 protected:
  // The child: plays frames, and between them earns a coin and saves a new set of flags; after
  // both have returned, it tells the parent the change's number. Never returns.
  [[noreturn]] void EarnAndSaveUntilKilled(int ackFd) {
    std::string error;
    if (!StartGame(options, error)) _exit(1);
    RunUntilGameScene();
    const int startCoins = CurrencyManager::currentMoney();
    if (write(ackFd, &startCoins, sizeof startCoins) != sizeof startCoins) _exit(1);
    GameDataManager& items = *GameDataManager::get();
    for (int n = 1;; ++n) {
      CurrencyManager::get()->AddCurrency(1);
      const std::vector<bool> flags = Pattern(n, items.accessoryList.size());
      for (size_t k = 0; k < flags.size(); ++k) items.accessoryList[k].isUnlocked = flags[k];
      items.SaveItems();
      if (write(ackFd, &n, sizeof n) != sizeof n) _exit(1);
      Step();
    }
  }
};

TEST_F(KillTest, EveryAcknowledgedChangeSurvivesAKillAtAnyMoment) {
  std::mt19937 random(20261225);
  std::uniform_int_distribution<int> lifeMs(0, 40);
  int killedWithChanges = 0;
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      EarnAndSaveUntilKilled(fds[1]);
    }
    close(fds[1]);
    int startCoins = -1;
    ASSERT_EQ(read(fds[0], &startCoins, sizeof startCoins), static_cast<ssize_t>(sizeof startCoins));
    std::this_thread::sleep_for(std::chrono::milliseconds(lifeMs(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself";
    int acked = 0, n = 0;
    while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) acked = n;
    close(fds[0]);
    killedWithChanges += acked > 0;

    log.clear();
    Launch();
    // The change in flight when the kill came may have landed too, never more than that one.
    const int coins = CurrencyManager::currentMoney();
    EXPECT_GE(coins, startCoins + acked);
    EXPECT_LE(coins, startCoins + acked + 1);
    const size_t count = GameDataManager::get()->accessoryList.size();
    if (acked > 0) {
      const std::vector<bool> flags = UnlockedAccessories();
      EXPECT_TRUE(flags == Pattern(acked, count) || flags == Pattern(acked + 1, count));
    }
    EXPECT_FALSE(LoggedContaining("error: ")) << "a store or file was damaged";
    EXPECT_FALSE(std::filesystem::exists(dataDir / "iData.json.damaged"));
    StopGame();
    HeadlessTest::ResetWorld();
  }
  EXPECT_GT(killedWithChanges, 10) << "too few kills landed while the game was changing things";
}

}  // namespace
}  // namespace wisp
