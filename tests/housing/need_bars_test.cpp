// The need bars of the shipped house: loading with the decay of real time, the furniture that
// fills them point by point, the coins a full bar pays, saving when the house is left, and the
// development key.
#include "core/level_session.h"
#include "core/main_menu_manager.h"
#include "economy/currency_manager.h"
#include "ghost/character_movement.h"
#include "ghost/ghost_character.h"
#include "housing/house_fixture.h"
#include "platform/input/input_feed.h"
#include "platform/store/prefs.h"
#include "platform/ui/slider.h"

namespace wisp {
namespace {

// Tests fill the options with stored bars first and only then enter the house, because the bars
// read their prefs as they load. A bar holds at most 4 points. currentValue counts the points that
// have arrived, tempValue also those still flying.
class NeedBarsTest : public testing::HouseTest {
 protected:
  // The stored time `secondsAgo` before the house starts.
  static std::string SavedAgo(int secondsAgo) {
    // A negative age gives a time after the start, which one of the decay cases uses.
    return UtcClock::Format(*UtcClock::ParseIso8601(testing::kHouseStart) - std::chrono::seconds(secondsAgo));
  }
  void Store(const std::string& need, int value, const std::string& time) {
    options.setPrefs.push_back({"LastValueOf" + need, std::to_string(value)});
    options.setPrefs.push_back({"LastTimeOf" + need, time});
  }
  CharacterStatBar& energy() { return *ui().energyStatBar; }
  StatIncreaser& Bed() { return *Element("Bed_Cot").GetComponent<StatIncreaser>(); }
};

struct DecayCase {
  int stored;
  int secondsAgo;
  int loaded;
};

class DecayTest : public NeedBarsTest, public ::testing::WithParamInterface<DecayCase> {};

TEST_P(DecayTest, ABarLosesAPointPerWholeMinuteAwayAndNeverLoadsFull) {
  const DecayCase c = GetParam();
  Store("Energy", c.stored, SavedAgo(c.secondsAgo));
  EnterHouse();
  EXPECT_EQ(energy().currentValue, c.loaded);
  EXPECT_EQ(energy().tempValue, c.loaded);
  EXPECT_EQ(ui().foodStatBar->currentValue, 0) << "nothing stored for Food";
  // The slider trails the value, so it gets 0.3 seconds to settle before it is read.
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(energy().selfSlider->value(), static_cast<float>(c.loaded));
}

// Whole minutes are subtracted and the result is held between 0 and 3: 90 seconds take one point
// from 3, 59 take none, and 600 would take ten but stop at 0. A stored 4 loads as 3 even after
// five seconds, so a visit to the house cannot begin with a full bar.
INSTANTIATE_TEST_SUITE_P(Minutes, DecayTest,
                         ::testing::Values(DecayCase{3, 90, 2}, DecayCase{3, 600, 0}, DecayCase{4, 5, 3},
                                           DecayCase{3, 59, 3}, DecayCase{2, 120, 0}, DecayCase{1, 86400, 0},
                                           DecayCase{2, -300, 3}));  // saved "in the future": still below full

// The day-first date with dots does not parse, and then the stored 3 is dropped too, so the bar
// starts at 0.
TEST_F(NeedBarsTest, AStoredTimeThatCannotBeReadLoadsAsIfNothingWereStored) {
  Store("Fun", 3, "25.12.2026 14:05");
  EnterHouse();
  EXPECT_EQ(ui().funStatBar->currentValue, 0);
  EXPECT_EQ(LinesStartingWith("warning: prefs: LastTimeOfFun holds \"25.12.2026 14:05\"").size(), 1u);
}

TEST_F(NeedBarsTest, LeavingTheHouseSavesEveryBarWithTheUtcTime) {
  Store("Energy", 3, SavedAgo(0));
  EnterHouse();
  Seconds(30);
  Tap(GameManager::get()->menuManager->exitHouseButton);
  Step(2);
  // The default of -1 tells a missing key from a stored 0, which is what Food saves here.
  EXPECT_EQ(Prefs::GetInt("LastValueOfEnergy", -1), 3);
  EXPECT_EQ(Prefs::GetInt("LastValueOfFood", -1), 0);
  EXPECT_EQ(Prefs::GetString("LastTimeOfEnergy"), "12/25/2026 14:05:39");
  EXPECT_EQ(Prefs::GetString("LastTimeOfFun"), "12/25/2026 14:05:39");
  EXPECT_EQ(Prefs::GetString("LastTimeOfFood"), "12/25/2026 14:05:39");
}

TEST_F(NeedBarsTest, ALevelVisitNeverTouchesTheStoredBars) {
  Store("Food", 2, SavedAgo(0));
  Launch();
  Seconds(1);
  Relaunch();
  EXPECT_EQ(Prefs::GetInt("LastValueOfFood", -1), 2);
  EXPECT_FALSE(Prefs::HasKey("LastTimeOfEnergy"));
}

TEST_F(NeedBarsTest, FromTwoTheBedGivesAPointASecondStopsAtThePendingFullAndPaysTwelve) {
  Store("Energy", 2, SavedAgo(0));
  options.setPrefs.push_back({"CurrentCoins", "5"});
  EnterHouse();
  GhostCharacter* ghost = LevelSession::CurrentGhost();
  Bed().StartIncrease();
  EXPECT_TRUE(Bed().isIncreasing);
  EXPECT_FALSE(GameManager::get()->joystick->activeSelf());
  EXPECT_FALSE(ghost->movement->canMove);
  EXPECT_NEAR(glm::distance(ghost->transform().position(), Bed().characterTransform->transform().position()), 0, 1e-3f);

  // The bed ticks once a second and an icon needs about 0.9 seconds to arrive. At 2.1 seconds the
  // first point has therefore landed and the second has only just left: tempValue is 4,
  // currentValue 3.
  Seconds(0.9f);
  EXPECT_EQ(energy().tempValue, 2) << "no point before a whole tick";
  Seconds(0.2f);
  EXPECT_EQ(energy().tempValue, 3);
  EXPECT_EQ(energy().currentValue, 2) << "the point is still flying";
  Seconds(1.0f);
  EXPECT_EQ(energy().tempValue, 4);
  EXPECT_FALSE(Bed().isIncreasing) << "the pending full stops the use at once";
  EXPECT_TRUE(GameManager::get()->joystick->activeSelf());
  EXPECT_TRUE(ghost->movement->canMove);
  EXPECT_EQ(energy().currentValue, 3);
  EXPECT_EQ(CurrencyManager::currentMoney(), 5);
  Seconds(1.0f);  // the last icon arrives, the coins fly in and are credited
  EXPECT_EQ(energy().currentValue, 4);
  EXPECT_TRUE(energy().IsAtMax());
  Seconds(1.0f);
  EXPECT_EQ(CurrencyManager::currentMoney(), 5 + 12);

  Bed().StartIncrease();
  EXPECT_FALSE(Bed().isIncreasing) << "a full bar refuses a start";
  Seconds(3);
  EXPECT_EQ(energy().currentValue, 4);
  EXPECT_EQ(CurrencyManager::currentMoney(), 17);
}

TEST_F(NeedBarsTest, UsingAgainWhileTheLastPointsFlyNeverPushesPastTheMaximum) {
  Store("Energy", 3, SavedAgo(0));
  EnterHouse();
  Bed().StartIncrease();
  Seconds(1.1f);
  ASSERT_EQ(energy().tempValue, 4);
  ASSERT_FALSE(Bed().isIncreasing);
  // currentValue is still 3 here, so the refusal must come from tempValue, which already counts
  // the flying point as the fourth.
  Bed().StartIncrease();  // the icon is still on its way
  EXPECT_FALSE(Bed().isIncreasing);
  EXPECT_TRUE(energy().SpawnIncreasingFeedback(nullptr, Vec3(0), true)) << "already full on its way";
  EXPECT_EQ(energy().tempValue, 4) << "and takes no more";
  Seconds(3);
  EXPECT_EQ(energy().currentValue, 4);
  EXPECT_EQ(energy().tempValue, 4);
  EXPECT_EQ(CurrencyManager::currentMoney(), 12) << "paid once";
}

TEST_F(NeedBarsTest, AnInterruptedUseKeepsItsTickTime) {
  Store("Energy", 0, SavedAgo(0));
  EnterHouse();
  Bed().StartIncrease();
  Seconds(0.6f);
  Bed().StopIncrease();
  EXPECT_TRUE(GameManager::get()->joystick->activeSelf());
  Bed().StopIncrease();  // not in use: nothing
  Bed().StartIncrease();
  // 0.6 seconds from the first use and 0.5 from this one make 1.1, past the one-second tick. Had
  // the stop reset the time, 0.5 would give no point.
  Seconds(0.5f);
  EXPECT_EQ(energy().tempValue, 1) << "the second use's first point comes sooner";
}

TEST_F(NeedBarsTest, ARiseIsAnimatedOverAFewFrames) {
  Store("Energy", 1, SavedAgo(0));
  EnterHouse();
  Seconds(0.5f);
  ASSERT_FLOAT_EQ(energy().selfSlider->value(), 1);
  Bed().StartIncrease();
  // This is 1.95 seconds in all, so the point landed about 0.05 seconds ago and the slider is
  // caught between 1 and 2.
  Seconds(1.0f + 0.3f + 0.6f + 0.05f);  // the tick, the scatter and the flight
  ASSERT_EQ(energy().currentValue, 2);
  EXPECT_LT(energy().selfSlider->value(), 2.0f);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(energy().selfSlider->value(), 2.0f);
}

TEST_F(NeedBarsTest, ThePKeyAddsAPointToEveryBarInEditorRunsOnly) {
  for (bool editor : {false, true}) {
    SCOPED_TRACE(editor);
    options.editor = editor;
    // Store appends, so without the clearing the second pass would carry Energy twice.
    options.setPrefs.clear();
    Store("Energy", 3, SavedAgo(0));
    if (editor) Relaunch(); else Launch();
    GameManager::get()->ReloadInHousingMode();
    Step(3);
    // The purse is compared with its state before the key, so coins left over from the first pass
    // do not matter.
    const int coins = CurrencyManager::currentMoney();
    InputFeed::KeyDown(KeyCode::P);
    Step();
    InputFeed::KeyUp(KeyCode::P);
    Step();
    // The key's point counts at once, with no icon to wait for; only the coins need the second
    // that follows.
    EXPECT_EQ(energy().currentValue, editor ? 4 : 3);
    EXPECT_EQ(ui().foodStatBar->currentValue, editor ? 1 : 0);
    EXPECT_EQ(ui().funStatBar->currentValue, editor ? 1 : 0);
    Seconds(1.0f);
    EXPECT_EQ(CurrencyManager::currentMoney(), coins + (editor ? 12 : 0));
    // A full bar takes no more points from the key.
    InputFeed::KeyDown(KeyCode::P);
    Step();
    InputFeed::KeyUp(KeyCode::P);
    Step();
    EXPECT_EQ(energy().currentValue, editor ? 4 : 3);
    GameManager::get()->ReloadInNormalMode();
    Step(2);
  }
}

}  // namespace
}  // namespace wisp
