// The minigames that sit in the level, tapped with real touches through a camera looking down on
// them: the memory switch panel (its hidden order, the reset on a wrong press, the win flashing),
// the frame's joystick and instruction, the cable puzzle's delayed close, and the 2 × 2 slide
// puzzle (shuffle, move rule, reveal).
#include <set>

#include "core/hud_manager.h"
#include "minigames/cables_minigame.h"
#include "minigames/slide_puzzle_minigame_controller.h"
#include "minigames/switch_button_controller.h"
#include "minigames/switch_memory_minigame.h"
#include "platform/camera/camera.h"
#include "platform/input/input_feed.h"
#include "platform/random/random.h"
#include "platform/ui/text.h"
#include "scripting/level_fixture.h"

namespace wisp {
namespace {

constexpr int kButtonLayer = 8;

// Boards lie flat under a camera that looks straight down, so a world position projected to the
// screen is where a finger would touch it. The base fixture supplies the HUD and the game manager
// that the instruction and the joystick are attached to.
class BoardFixture : public testing::LevelFixture {
 protected:
  // The base set-up must run first because hud and gm are used below. The fixed seed makes the
  // hidden order and the shuffle the same on each run. The instruction starts hidden, so a test
  // can tell that a minigame showed it.
  void SetUp() override {
    LevelFixture::SetUp();
    Random::InitState(7);
    Object& eye = Object::Create("Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition(Vec3(0, 10, 0));
    eye.transform().SetEulerAngles(Vec3(90, 0, 0));  // looking straight down
    camera = &eye.AddComponent<Camera>();
    Object& line = Object::Create("Instruction");
    line.transform().SetParent(&hud->transform());
    line.SetActive(false);
    hud->instructionText = &line.AddComponent<Text>();
    stick = &Object::Create("Joystick");
    gm->joystick = stick;
  }
  // Touch down and touch up each get a frame of their own, so a tap costs two frames, which
  // matters for the frame counts in the tests below.
  void TapAt(const Vec3& world) {
    const Vec3 p = camera->WorldToScreenPoint(world);
    InputFeed::TouchBegin(0, p.x, p.y);
    Step();
    InputFeed::TouchEnd(0);
    Step();
  }
  Camera* camera = nullptr;
  Object* stick = nullptr;
};

// ---- memory switch panel ------------------------------------------------------------------------

class MemoryPanelTest : public BoardFixture {
 protected:
  // Four buttons are written as JSON and sit at x = -3, -1, 1 and 3. Each is one unit wide, so a
  // tap at one centre cannot reach its neighbour. Every button names itself as its own light.
  void SetUp() override {
    BoardFixture::SetUp();
    std::string buttons;
    for (int i = 0; i < 4; ++i) {
      const std::string n = std::to_string(i);
      buttons += std::string(i ? "," : "") + R"({"id": "b)" + n + R"(", "name": "Button )" + n + R"(", "layer": 8,
        "position": [)" + std::to_string(-3 + 2 * i) + R"(, 0, 0],
        "components": [{"type": "BoxCollider", "size": [1, 0.3, 1]},
          {"type": "ShapeRenderer", "color": "#333333"},
          {"type": "SwitchButtonController", "index": )" + n + R"(, "presserTransform": {"ref": "b)" + n + R"(/Presser"},
           "lights": [{"ref": "b)" + n + R"("}], "lightOffMaterial": {"color": "#333333"},
           "lightOnMaterial": {"color": "#ffcc00", "emissive": true}, "lightWinMaterial": {"color": "#00ff66", "emissive": true}}],
        "children": [{"name": "Presser", "position": [0, 0, 0.0011755770]}]})";
    }
    // The layermask 256 is 1 << 8, the bit of the layer 8 given to each button, without which the
    // taps would not find them. The panel is built inactive and StartGame switches it on.
    Object& root = Build(R"({"name": "Panel", "active": false, "components": [
        {"type": "SwitchMemoryMinigame", "tutorialText": "Find the order", "layermask": 256,
         "buttons": [{"ref": "b0"}, {"ref": "b1"}, {"ref": "b2"}, {"ref": "b3"}],
         "OnMinigameWin": [{"target": {"ref": "probe"}, "component": "EventProbe", "method": "Mark"}]}],
        "children": [)" + buttons + R"(, {"id": "probe", "name": "Probe", "components": [{"type": "EventProbe"}]}]})");
    panel = root.GetComponent<SwitchMemoryMinigame>();
    // The panel is still inactive, so the search has to include inactive objects.
    marks = root.GetComponentInChildren<testing::EventProbe>(true);
    for (auto* b : root.GetComponentsInChildren<SwitchButtonController>(true)) button[b->index] = b;
  }
  void Press(int index) { TapAt(button[index]->transform().position()); }
  // Only the on colour counts, so a button in its win colour reads as unlit.
  bool Lit(int index) const { return button[index]->GetComponent<ShapeRenderer>()->color == button[index]->lightOnMaterial.color; }

  SwitchMemoryMinigame* panel = nullptr;
  testing::EventProbe* marks = nullptr;
  SwitchButtonController* button[4] = {};
};

TEST_F(MemoryPanelTest, StartingDrawsAPermutationTakesTheJoystickAndShowsTheInstruction) {
  panel->StartGame();
  EXPECT_FALSE(stick->activeSelf());
  EXPECT_TRUE(panel->gameObject().activeSelf());
  EXPECT_EQ(std::set<int>(panel->correctOrder.begin(), panel->correctOrder.end()), (std::set<int>{0, 1, 2, 3}));
  EXPECT_TRUE(hud->instructionText->gameObject().activeSelf());
  EXPECT_EQ(hud->instructionText->text, "Find the order");
}

TEST_F(MemoryPanelTest, TheHiddenOrderWinsAfterTheFourthPressWithTheFlashingEndingOnTheWinLook) {
  panel->StartGame();
  const std::vector<int> order = panel->correctOrder;
  for (int i = 0; i < 4; ++i) Press(order[i]);
  EXPECT_FALSE(panel->isPlaying);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Lit(i));
  EXPECT_EQ(marks->Count("Mark"), 0);
  // 0.9 seconds are 54 frames at 60 a second. 52 more frames after the last tap stay short of
  // that, and the four that follow go past it.
  Step(52);
  EXPECT_EQ(marks->Count("Mark"), 0) << "the flashing lasts 0.9 s";
  Step(4);
  EXPECT_EQ(marks->Count("Mark"), 1);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_FALSE(hud->instructionText->gameObject().activeSelf());
  EXPECT_EQ(button[0]->GetComponent<ShapeRenderer>()->color, button[0]->lightWinMaterial.color);
}

TEST_F(MemoryPanelTest, AWrongThirdPressReleasesEveryButtonAndTheSearchStartsAgain) {
  panel->StartGame();
  const std::vector<int> order = panel->correctOrder;
  Press(order[0]);
  Press(order[1]);
  Press(order[3]);  // wrong for the third position
  // currentIndex is the position reached in the order, 0 after the first right press and 3 after
  // the fourth, so -1 means nothing has been found.
  EXPECT_EQ(panel->currentIndex, -1);
  EXPECT_EQ(panel->lastIndex, -2);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Lit(i));
  Step(15);
  EXPECT_NEAR(button[order[0]]->presserTransform->transform().localPosition().z, SwitchButtonController::kReleasedZ, 1e-6);
  Press(order[1]);  // the second of the order is not a start
  EXPECT_FALSE(Lit(order[1]));
  Press(order[0]);
  EXPECT_TRUE(Lit(order[0]));
  Step(15);
  EXPECT_NEAR(button[order[0]]->presserTransform->transform().localPosition().z, SwitchButtonController::kPressedZ, 1e-6);
}

TEST_F(MemoryPanelTest, AWrongPressAtAnyPositionStartsTheSearchAgainAndTheOrderStillWins) {
  panel->StartGame();
  const std::vector<int> order = panel->correctOrder;
  // The four passes press, in turn, order[1], order[2], order[3] and order[0] as the wrong button.
  // The last of these cannot be the button just pressed, since that is order[2].
  for (int position = 0; position < 4; ++position) {
    SCOPED_TRACE(position);
    for (int i = 0; i < position; ++i) Press(order[i]);
    // A button that is not the next of the order, nor the one just pressed (that tap is ignored).
    const int wrong = position == 0 ? order[1] : position < 3 ? order[position + 1] : order[0];
    Press(wrong);
    EXPECT_EQ(panel->currentIndex, -1);
    EXPECT_EQ(panel->lastIndex, -2);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Lit(i)) << "button " << i;
    EXPECT_TRUE(panel->isPlaying);
  }
  // The drawn order survives the failures, so the copy taken at the start still wins.
  for (int i : order) Press(i);
  Step(56);
  EXPECT_EQ(marks->Count("Mark"), 1);
}

TEST_F(MemoryPanelTest, TappingTheLastCorrectButtonAgainOrDuringTheFlashingChangesNothing) {
  panel->StartGame();
  const std::vector<int> order = panel->correctOrder;
  Press(order[0]);
  // Taken as a new press, this would be wrong for the second position and reset the search. It is
  // ignored instead.
  Press(order[0]);
  EXPECT_EQ(panel->currentIndex, 0);
  EXPECT_TRUE(Lit(order[0]));
  for (int i = 1; i < 4; ++i) Press(order[i]);
  Press(order[0]);  // the flashing runs: taps are not taken
  EXPECT_EQ(panel->currentIndex, 3);
  Step(56);
  EXPECT_EQ(marks->Count("Mark"), 1);
}

TEST_F(MemoryPanelTest, AWinGivesTheJoystickBack) {
  panel->StartGame();
  EXPECT_FALSE(stick->activeSelf());
  // The loop runs over a copy, so it does not depend on what the presses do to the panel's own
  // list.
  for (int i : std::vector<int>(panel->correctOrder)) Press(i);
  Step(56);
  EXPECT_TRUE(stick->activeSelf());
}

// ---- cable puzzle -------------------------------------------------------------------------------

TEST_F(BoardFixture, TheCablePuzzleClosesOneSecondAfterTheLevelSaysItIsConnected) {
  // autoStart begins the game without a StartGame call, and no tutorialText is given, hence the
  // empty instruction.
  Object& root = Build(R"({"name": "Cables", "components": [{"type": "CablesMinigame", "autoStart": true,
      "OnMinigameWin": [{"target": {"ref": "probe"}, "component": "EventProbe", "method": "Mark"}]}],
      "children": [{"id": "probe", "name": "Probe", "components": [{"type": "EventProbe"}]}]})");
  auto* cables = root.GetComponent<CablesMinigame>();
  auto* marks = root.GetComponentInChildren<testing::EventProbe>(true);
  Step();
  EXPECT_FALSE(hud->instructionText->gameObject().activeSelf()) << "an empty instruction shows nothing";
  const double calledAt = Time::time();
  cables->OnWinGame();
  // 55 frames are about 0.92 seconds and 65 about 1.08, so the close has to fall between them. The
  // recorded time then narrows it to one and a half frames around one second.
  Step(55);
  EXPECT_EQ(marks->Count("Mark"), 0);
  EXPECT_TRUE(root.activeSelf());
  Step(10);
  ASSERT_EQ(marks->Count("Mark"), 1);
  EXPECT_NEAR(marks->TimesOf("Mark")[0] - calledAt, 1.0, 1.5 / 60);
  EXPECT_FALSE(root.activeSelf());
}

// ---- slide puzzle -------------------------------------------------------------------------------

class SlidePuzzleTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    Object& root = Build(R"({"name": "Puzzle", "components": [
        {"type": "SlidePuzzleMinigameController", "gameTransform": {"ref": "board"}, "layerMask": 256,
         "OnSuccess": [{"target": {"ref": "probe"}, "component": "EventProbe", "method": "Mark"}]}],
        "children": [{"id": "board", "name": "Board", "rotation": [90, 0, 0], "scale": [2, 2, 2]},
                     {"id": "probe", "name": "Probe", "components": [{"type": "EventProbe"}]}]})");
    puzzle = root.GetComponent<SlidePuzzleMinigameController>();
    // This is set before the first frame, because the controller makes its pieces from the
    // template then.
    puzzle->piecePrefab = TemplateRef{"test/Tile", &tile};
    marks = root.GetComponentInChildren<testing::EventProbe>(true);
  }
  // Cells are numbered 0 and 1 in the top row, 2 and 3 below. A tile's name is its home cell, so
  // the list reads 0, 1, 2, 3 when the board is solved.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Ref<Object>& p : puzzle->pieces) out.push_back(p->name());
    return out;
  }
  void TapCell(int cell) { TapAt(puzzle->pieces[cell]->transform().position()); }

  SlidePuzzleMinigameController* puzzle = nullptr;
  testing::EventProbe* marks = nullptr;
  // Layer 8 again matches the mask of 256. The controller is given a pointer to this prefab, so it
  // must live as long as the puzzle makes tiles from it.
  Prefab tile{"test/Tile", "tile.json", Json::parse(R"({"name": "Tile", "layer": 8, "components": [
      {"type": "ShapeRenderer", "shape": "Quad", "texture": "Picture"},
      {"type": "BoxCollider", "size": [1, 1, 0.05]}]})")};
};

TEST_F(SlidePuzzleTest, AFreshBoardHasItsTilesHomeAndTheShuffleLeavesItUnsolved) {
  // One frame makes the tiles but leaves them unshuffled; the ten frames further down let the
  // shuffle finish.
  Step();
  ASSERT_EQ(puzzle->pieces.size(), 4u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"0", "1", "2", "3"}));
  EXPECT_FALSE(puzzle->pieces[3]->activeSelf());
  EXPECT_EQ(puzzle->emptyLocation, 3);
  const Vec3 topLeft = puzzle->pieces[0]->transform().localPosition();
  EXPECT_NEAR(topLeft.x, -0.5f, 1e-5);
  EXPECT_NEAR(topLeft.y, 0.5f, 1e-5);
  // The gap is 0.01 of a cell, hence the scale of 0.99. Half of it, 0.005, is trimmed from each
  // side of the tile's part of the picture: 0.5 + 0.005 = 0.505 and 1 - 0.005 = 0.995.
  EXPECT_NEAR(puzzle->pieces[0]->transform().localScale().x, 0.99f, 1e-5);
  const Vec4 rect = puzzle->pieces[1]->GetComponent<ShapeRenderer>()->textureRect;
  EXPECT_NEAR(rect.x, 0.505f, 1e-5);  // the top-right quarter, inset by half the gap
  EXPECT_NEAR(rect.y, 0.505f, 1e-5);
  EXPECT_NEAR(rect.z, 0.995f, 1e-5);
  EXPECT_NEAR(rect.w, 0.995f, 1e-5);
  Step(10);
  EXPECT_FALSE(puzzle->shuffling);
  EXPECT_FALSE(puzzle->CheckCompletion());
  EXPECT_FALSE(puzzle->isCompleted);
}

TEST_F(SlidePuzzleTest, OnlyATileBesideTheEmptyCellInItsRowOrColumnMoves) {
  Step(10);
  // Put the empty cell at the top right by sliding tiles with taps until it is there.
  for (int guard = 0; puzzle->emptyLocation != 1 && guard < 4; ++guard) {
    // From 0 or 3 one tap on cell 1 is enough. From 2 the tile in cell 0 moves down first and then
    // the one in cell 1 moves left, so two taps are the most it takes.
    const int e = puzzle->emptyLocation;
    TapCell(e == 0 ? 1 : e == 3 ? 1 : 0);
  }
  ASSERT_EQ(puzzle->emptyLocation, 1);
  const std::vector<std::string> before = Names();
  TapCell(2);  // diagonal to the empty cell, and 2 − 1 is the empty cell: still no move
  EXPECT_EQ(Names(), before);
  EXPECT_EQ(puzzle->emptyLocation, 1);
  TapCell(3);  // below it
  EXPECT_EQ(puzzle->emptyLocation, 3);
}

TEST_F(SlidePuzzleTest, EveryShuffleLeavesTheBoardUnsolvedButSolvable) {
  // The puzzle from the set-up lies in the same place and could take the taps meant for the new
  // boards, so it goes first, with a frame for the removal.
  Destroy(puzzle->gameObject());
  Step();
  // Walking the empty cell round the board one way passes through every arrangement reachable
  // by slides, so a board it cannot solve in twelve moves was shuffled into an impossible one.
  const int next[4] = {1, 3, 0, 2};
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(seed);
    Random::InitState(seed);
    Object& root = Build(R"({"name": "Puzzle", "components": [
        {"type": "SlidePuzzleMinigameController", "gameTransform": {"ref": "board"}, "layerMask": 256}],
        "children": [{"id": "board", "name": "Board", "rotation": [90, 0, 0], "scale": [2, 2, 2]}]})");
    auto* board = root.GetComponent<SlidePuzzleMinigameController>();
    board->piecePrefab = TemplateRef{"test/Tile", &tile};
    Step(10);
    ASSERT_FALSE(board->shuffling);
    EXPECT_FALSE(board->CheckCompletion());
    // Three tiles keep their cyclic order round the ring, which leaves 3 turns × 4 empty cells =
    // 12 reachable arrangements. The board starts unsolved, so at most eleven moves are needed.
    for (int move = 0; move < 12 && !board->isCompleted; ++move) TapAt(board->pieces[next[board->emptyLocation]]->transform().position());
    EXPECT_TRUE(board->isCompleted);
    Destroy(board->gameObject());
    Step();
  }
}

TEST_F(SlidePuzzleTest, SlidingTheLastTileHomeRevealsThePictureOnceOnTheNextFrame) {
  Step(10);
  // Walking the empty cell round the board one way passes through every arrangement.
  const int next[4] = {1, 3, 0, 2};  // empty at 0 takes the tile from 1, at 1 from 3, ...
  for (int move = 0; move < 12 && !puzzle->isCompleted; ++move) TapCell(next[puzzle->emptyLocation]);
  ASSERT_TRUE(puzzle->isCompleted);
  EXPECT_EQ(marks->Count("Mark"), 1);
  // The piece that was hidden during play becomes the whole picture: centred and scaled by 2, it
  // covers both rows and both columns.
  Object& picture = *puzzle->pieces[3];
  EXPECT_EQ(picture.name(), "3");
  EXPECT_TRUE(picture.activeSelf());
  EXPECT_EQ(picture.transform().localPosition(), Vec3(0));
  EXPECT_EQ(picture.transform().localScale(), Vec3(2));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(puzzle->pieces[i]->activeSelf());
  TapAt(picture.transform().position());
  EXPECT_EQ(Names(), (std::vector<std::string>{"0", "1", "2", "3"}));
  EXPECT_EQ(marks->Count("Mark"), 1);
}

}  // namespace
}  // namespace wisp
