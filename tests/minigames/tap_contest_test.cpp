// The tap-to-escape contest on the HUD, played with real touches: the marker's numbers, the win on
// reaching the distance exactly, no loss without taps, and the tapping event that starts it from a
// level list.
#include "core/hud_manager.h"
#include "minigames/tap_to_scape_minigame.h"
#include "minigames/tapping_minigame_event.h"
#include "platform/input/input_feed.h"
#include "platform/ui/rect_transform.h"
#include "scripting/level_fixture.h"

namespace wisp {
namespace {

// Plays the HUD's tap contest frame by frame and checks the marker's x, the playing flag and the
// callback. The fixture puts a contest on a hidden panel and hands it to the HUD; Start() begins
// it through the HUD and collects each outcome in results, and Tap() sends real touches. The
// numbers behind the tests are a start at 200, a slide of 10 a second and 50 for a tap, with
// frames of a sixtieth of a second. The last test reaches the same contest through a level event.
class TapContestTest : public testing::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    Object& panel = Object::Create("Tap Minigame");
    panel.SetActive(false);
    contest = &panel.AddComponent<TapToScapeMinigame>();
    Object& marker = Object::Create("Cat Marker");
    marker.transform().SetParent(&panel.transform());
    contest->catMarker = &marker.AddComponent<RectTransform>();
    contest->catMarker->anchoredPosition = {0, 35};
    hud->tapMinigame = contest;
  }
  void Start() {
    hud->StartEscapingMinigame([this](bool won) { results.push_back(won); });
  }
  // A tap costs two frames, one with the finger down and one with it up, so that the next call
  // counts as a new touch. The marker slides about a third of a unit meanwhile (10 / 60 * 2).
  void Tap() {
    InputFeed::TouchBegin(0, 540, 400);
    Step();
    InputFeed::TouchEnd(0);
    Step();
  }
  float X() const { return contest->catMarker->anchoredPosition.x; }

  TapToScapeMinigame* contest = nullptr;
  std::vector<bool> results;
};

TEST_F(TapContestTest, StartingShowsThePanelAtTheInitialValueKeepingTheMarkersHeight) {
  Start();
  EXPECT_TRUE(contest->gameObject().activeSelf());
  EXPECT_TRUE(contest->isPlaying);
  EXPECT_FLOAT_EQ(X(), 200);
  EXPECT_FLOAT_EQ(contest->catMarker->anchoredPosition.y, 35);
}

TEST_F(TapContestTest, WithoutTapsTheMarkerSlidesToZeroAndTheContestNeverEnds) {
  Start();
  Step(60);
  EXPECT_NEAR(X(), 190, 0.01f);  // 10 a second
  // Another 25 seconds would take 190 down to -60, so an exact 0 shows the floor.
  Step(60 * 25);
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_TRUE(contest->isPlaying);
  EXPECT_TRUE(results.empty());
}

TEST_F(TapContestTest, TheFloorAtZeroComesBeforeTheTapIsAdded) {
  Start();
  Step(60 * 21);
  ASSERT_FLOAT_EQ(X(), 0);
  InputFeed::TouchBegin(0, 540, 400);
  // In this one frame the slide is cut off at 0 first and the tap added after it, which gives
  // exactly 50.
  Step();
  EXPECT_FLOAT_EQ(X(), 50);
  InputFeed::TouchEnd(0);
  Step();
}

TEST_F(TapContestTest, ThreeQuickTapsEscapeAndTheCallbackHearsAWinOnce) {
  Start();
  Tap();
  Tap();
  EXPECT_TRUE(results.empty());
  Tap();
  ASSERT_EQ(results, std::vector<bool>{true});
  EXPECT_FALSE(contest->isPlaying);
  EXPECT_FALSE(contest->gameObject().activeSelf());
  // The panel is hidden by now; a further tap must not report a second win.
  Tap();
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(TapContestTest, HowManyTapsEscapeDependsOnHowLongThePlayerTakes) {
  struct Case {
    const char* name;
    std::vector<int> idleFramesBeforeEachTap;
    int winningTap;  // 1-based; 0: the taps given do not win
  };
  // Idle frames cost a sixth of a unit each. With 30 + 30 + 240 of them the marker loses 50, so
  // three taps give 200 - 50 + 150 = 300 less the slide during the taps, just short. From the
  // floor six taps give 300 less that slide, and the seventh passes it.
  const std::vector<Case> cases = {
      {"three quick taps", {0, 0, 0}, 3},
      {"two quick taps fall just short", {0, 0}, 0},
      {"a third tap after five seconds is too late", {30, 30, 240}, 0},
      {"so a fourth is needed", {30, 30, 240, 0}, 4},
      {"from the floor six taps are not enough", {60 * 25, 0, 0, 0, 0, 0}, 0},
      {"from the floor the seventh escapes", {60 * 25, 0, 0, 0, 0, 0, 0}, 7},
  };
  for (const Case& c : cases) {  // each case starts the contest afresh, as a second catch would
    SCOPED_TRACE(c.name);
    // A case that did not win leaves its contest running, so Start() must also restart one in
    // progress.
    results.clear();
    Start();
    int wonAt = 0;
    for (size_t tap = 0; tap < c.idleFramesBeforeEachTap.size(); ++tap) {
      Step(c.idleFramesBeforeEachTap[tap]);
      Tap();
      if (!results.empty() && wonAt == 0) wonAt = static_cast<int>(tap) + 1;
    }
    EXPECT_EQ(wonAt, c.winningTap);
    EXPECT_EQ(contest->isPlaying, c.winningTap == 0);
    EXPECT_LE(results.size(), 1u);
  }
}

TEST_F(TapContestTest, ReachingTheDistanceExactlyIsEnough) {
  // Without the slide two taps give exactly 200 + 50 + 50 = 300.
  contest->loseSpeed = 0;
  Start();
  Tap();
  EXPECT_FLOAT_EQ(X(), 250);
  EXPECT_TRUE(results.empty());
  Tap();
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(TapContestTest, ItCanBeStartedAgainFromTheInitialValue) {
  contest->loseSpeed = 0;
  Start();
  Tap();
  Tap();
  Start();
  EXPECT_FLOAT_EQ(X(), 200);
  EXPECT_TRUE(contest->isPlaying);
}

TEST_F(TapContestTest, TheTappingEventRunsItsWinListOnlyOnAWin) {
  Object& host = Build(R"({"name": "Tap Event", "components": [
      {"type": "TappingMinigameEvent", "OnWinMinigame": [{"target": {"ref": "probe"}, "component": "EventProbe", "method": "Mark"}]}],
      "children": [{"id": "probe", "name": "Probe", "components": [{"type": "EventProbe"}]}]})");
  auto* event = host.GetComponent<TappingMinigameEvent>();
  auto* marks = host.GetComponentInChildren<testing::EventProbe>();
  // Reports a loss directly, since a real contest without taps does not end.
  event->OnFinishMinigame(false);
  EXPECT_EQ(marks->Count("Mark"), 0);
  event->StartMinigame();
  EXPECT_TRUE(contest->isPlaying);
  for (int i = 0; i < 3; ++i) Tap();
  EXPECT_EQ(marks->Count("Mark"), 1);
}

}  // namespace
}  // namespace wisp
