/*
 * Follows a level's two-way choice from the request to the chosen option's event list, on a small
 * HUD built by the fixture. DisplayOptionPanel freezes the ghost, turns on the choice's camera and
 * shows the HUD's panel; a button then calls OnOptionChoice, which leads back to the listeners
 * that count in pickedA and pickedB. The panel shrinks away over 0.3 s while the ghost stays
 * frozen. Further cases reopen the panel, tap it too often, or take it off the HUD.
 */
#include "control/action_choice_controller.h"

#include "control/level_fixture.h"
#include "control/ui_action_choice_controller.h"
#include "core/hud_manager.h"
#include "platform/input/input_feed.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace wisp::testing {
namespace {

class ActionChoiceTest : public LevelTest {
 protected:
  // The base set-up goes first because game is used below, and StartLevel goes last so that the
  // panel, buttons, listeners and camera are wired before the level runs.
  void SetUp() override {
    LevelTest::SetUp();
    Object& canvas = Object::Create("HUD Canvas");
    canvas.AddComponent<Canvas>();
    Object& hudObject = Object::Create("HUD");
    hudObject.transform().SetParent(&canvas.transform(), false);
    hudObject.AddComponent<RectTransform>();
    game->hudManager = &hudObject.AddComponent<HUDManager>();
    ui = &hudObject.AddComponent<UIActionChoiceController>();
    game->hudManager->uIActionChoiceController = &hudObject;
    panel = &Object::Create("Picking Panel");
    panel->transform().SetParent(&hudObject.transform(), false);
    panel->AddComponent<RectTransform>();
    panel->SetActive(false);
    ui->pickingPanel = panel;
    for (bool a : {true, false}) {
      Object& b = Object::Create(a ? "Option A" : "Option B");
      b.transform().SetParent(&panel->transform(), false);
      RectTransform& rect = b.AddComponent<RectTransform>();
      rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
      rect.sizeDelta = {300, 120};
      // The options stand 600 apart and are 300 wide, which leaves a gap of 300, so a tap on one
      // cannot land on the other.
      rect.anchoredPosition = {a ? -300 : 300, 0};
      b.AddComponent<Image>();
      // The flag is captured by value, since the loop variable is gone by the time a button is
      // pressed.
      b.AddComponent<Button>().onClick.AddListener([this, a] { ui->OnOptionChoice(a); });
      (a ? optionA : optionB) = &b;
    }
    Object& level = Object::Create("Fork in the road");
    choice = &level.AddComponent<ActionChoiceController>();
    choice->OnPickOptionA.AddListener([this] { ++pickedA; });
    choice->OnPickOptionB.AddListener([this] { ++pickedB; });
    cam = &Object::Create("Choice Cam");
    cam->SetActive(false);
    choice->specialCam = cam;
    StartLevel();
  }

  UIActionChoiceController* ui = nullptr;
  ActionChoiceController* choice = nullptr;
  // A finger comes down on the option and goes up there.
  void Tap(Object* option) {
    // Read again for each tap, because the options draw together as their parent panel shrinks.
    const Vec2 at = option->GetComponent<RectTransform>()->screenPosition();
    InputFeed::TouchBegin(0, at.x, at.y);
    Step(1);
    InputFeed::TouchEnd(0, at.x, at.y);
    Step(1);
  }

  Object* panel = nullptr;
  Object* optionA = nullptr;
  Object* optionB = nullptr;
  Object* cam = nullptr;
  int pickedA = 0, pickedB = 0;
};

TEST_F(ActionChoiceTest, OpeningTheChoiceFreezesTheGhostAndShowsThePanel) {
  joystick->SetActive(true);
  // Gives the ghost a movement to lose; otherwise the zero checked below would prove nothing.
  ghost->movement->GetInput({0, 1});
  choice->DisplayOptionPanel();
  EXPECT_TRUE(cam->activeSelf());
  EXPECT_FALSE(joystick->activeSelf());
  EXPECT_FALSE(ghost->movement->canMove);
  EXPECT_EQ(ghost->movement->desiredMovement, Vec3(0));
  EXPECT_TRUE(ghost->possessionDisabled);
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(ActionChoiceTest, TappingOptionAFiresItOnceAndThePanelShrinksAwayInThreeTenths) {
  choice->DisplayOptionPanel();
  Step(1);
  ASSERT_TRUE(UI::PressButton("Option A"));
  EXPECT_EQ(pickedA, 1);
  EXPECT_EQ(pickedB, 0);
  Step(12);  // 0.2 s
  EXPECT_TRUE(panel->activeSelf());
  // 12 + 8 frames make 0.33 s, just past the 0.3 s of the shrinking.
  Step(8);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_NEAR(panel->transform().localScale().x, 0, 1e-5f);
  // Nothing is given back by the panel: the option's event lists do that.
  EXPECT_FALSE(ghost->movement->canMove);
  EXPECT_TRUE(ghost->possessionDisabled);
  EXPECT_EQ(pickedB, 0);
}

TEST_F(ActionChoiceTest, OptionBFiresOnlyTheSecondList) {
  choice->DisplayOptionPanel();
  Step(1);
  ASSERT_TRUE(UI::PressButton("Option B"));
  EXPECT_EQ(pickedA, 0);
  EXPECT_EQ(pickedB, 1);
}

TEST_F(ActionChoiceTest, ASecondChoiceShowsThePanelAtItsSizeAgain) {
  // A scale other than 1 shows that the panel's own size comes back and not a fixed one.
  panel->transform().SetLocalScale(Vec3(1.2f, 1.2f, 1));
  choice->DisplayOptionPanel();
  Step(1);
  ASSERT_TRUE(UI::PressButton("Option A"));
  Step(25);
  ASSERT_FALSE(panel->activeSelf());
  choice->DisplayOptionPanel();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(panel->transform().localScale(), Vec3(1.2f, 1.2f, 1));
  Step(1);
  ASSERT_TRUE(UI::PressButton("Option B"));
  EXPECT_EQ(pickedB, 1);
  // Shown again while it is still shrinking: it stays up, at its size.
  Step(5);
  // Only 5 frames, about 0.08 s, into the shrinking. The 25 frames that follow outlast the rest of
  // it, so a shrink still running would have hidden the panel by then.
  choice->DisplayOptionPanel();
  Step(25);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(panel->transform().localScale(), Vec3(1.2f, 1.2f, 1));
}

TEST_F(ActionChoiceTest, APanelChoiceWithoutARequestOnlyClosesThePanel) {
  // Shown without DisplayOptionPanel, so no choice is waiting for the answer and neither list may
  // fire.
  panel->SetActive(true);
  ui->OnOptionChoice(true);
  Step(20);
  EXPECT_EQ(pickedA + pickedB, 0);
  EXPECT_FALSE(panel->activeSelf());
}

// Taps that land while the panel shrinks away do not choose again, nor the other option.
TEST_F(ActionChoiceTest, TheFirstTapTakesTheChoiceAndTapsUntilItIsShownAgainDoNothing) {
  choice->DisplayOptionPanel();
  Step(1);
  Tap(optionA);
  // This tap and the next take two frames each, four of the 18 that the shrinking lasts, so both
  // come while the panel is still visible.
  Tap(optionA);
  Tap(optionB);
  EXPECT_EQ(pickedA, 1);
  EXPECT_EQ(pickedB, 0);
  Step(20);
  ASSERT_FALSE(panel->activeSelf());
  choice->DisplayOptionPanel();
  Step(1);
  Tap(optionB);
  Tap(optionB);
  EXPECT_EQ(pickedA, 1);
  EXPECT_EQ(pickedB, 1);
}

TEST_F(ActionChoiceTest, TheLevelNamesTheOptionsOfItsChoice) {
  Object& labelA = Object::Create("Label A");
  labelA.transform().SetParent(&optionA->transform(), false);
  ui->optionALabel = &labelA.AddComponent<Text>();
  ui->optionALabel->SetText("Option A");
  // Only option A has a label here; opening the panel must also work with none set for option B.
  choice->optionAText = "Open the gate";
  choice->DisplayOptionPanel();
  EXPECT_EQ(ui->optionALabel->text, "Open the gate");
}

TEST_F(ActionChoiceTest, WithNoPanelOnTheHUDTheChoiceLogsAnErrorAndLeavesTheGhostFree) {
  // Control comes back through the options' event lists, so with no panel to tap a frozen ghost
  // would stay frozen. The request must therefore stop before it changes the joystick, the ghost
  // or the camera.
  game->hudManager->uIActionChoiceController.reset();
  joystick->SetActive(true);
  choice->DisplayOptionPanel();
  EXPECT_TRUE(LoggedContaining("Fork in the road: ActionChoiceController.DisplayOptionPanel: the HUD has no action choice panel"));
  EXPECT_TRUE(joystick->activeSelf());
  EXPECT_TRUE(ghost->movement->canMove);
  EXPECT_FALSE(ghost->possessionDisabled);
  EXPECT_FALSE(cam->activeSelf());
}

}  // namespace
}  // namespace wisp::testing
