/*
 * Checks the on-screen hints, the chained tutorial steps, the menu pointer and the show-once
 * marker by running small scenes without a display. Each component under test is added to an
 * inactive object, given its references, and only then activated, so it never becomes active half
 * configured. The tests then advance frames with Step and read back active flags, texts, button
 * states and Prefs keys. Progress lives in Prefs, shared by the objects of a test, so a test that
 * expects a first run needs its keys absent at the start.
 */
#include "platform/scene/transform.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/headless.h"
#include "tutorials/show_only_once.h"
#include "tutorials/tutorial_hud_manager.h"
#include "tutorials/tutorial_sequence_controller.h"
#include "tutorials/ui_tutorial_controller.h"

namespace wisp::testing {
namespace {

// A null parent makes a root object. The RectTransform is added before the active flag is applied,
// so hidden objects have one as well.
Object& UiObject(const std::string& name, Object* parent, bool active = true) {
  Object& o = Object::Create(name);
  if (parent) o.transform().SetParent(&parent->transform(), false);
  o.AddComponent<RectTransform>();
  o.SetActive(active);
  return o;
}

class TutorialHudTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Object& root = UiObject("Tutorials", nullptr);
    root.AddComponent<Canvas>();
    standard = &UiObject("tutorialText", &root, false).AddComponent<Text>();
    upper = &UiObject("upperScreenLabel", &root, false).AddComponent<Text>();
    rotating = &UiObject("Rotating", &root, false);
    joystick = &UiObject("Joystick", &root, false);
    // The four hint objects carry their own inactive flag, so switching the root back on below
    // does not reveal them.
    root.SetActive(false);
    hud = &root.AddComponent<TutorialHUDManager>();
    hud->tutorialText = standard;
    hud->upperScreenLabel = upper;
    hud->rotatingTuto = rotating;
    hud->joystickTutorial = joystick;
    root.SetActive(true);
  }
  TutorialHUDManager* hud = nullptr;
  Text* standard = nullptr;
  Text* upper = nullptr;
  Object* rotating = nullptr;
  Object* joystick = nullptr;
};

TEST_F(TutorialHudTest, OneHintTextAtATimeTheNextIsDroppedNotQueued) {
  ASSERT_EQ(TutorialHUDManager::current(), hud);
  hud->DisplayTutorial(TutorialType::UpperScreen, "Tap fast!");
  EXPECT_TRUE(upper->gameObject().activeSelf());
  EXPECT_EQ(upper->text, "Tap fast!");
  // The upper hint still holds the display here, so this request has no effect. The same text must
  // be asked for again after HideLastTutorial before it appears.
  hud->DisplayText("Walk", /*upper=*/false);
  EXPECT_FALSE(standard->gameObject().activeSelf());
  hud->HideLastTutorial();
  EXPECT_FALSE(upper->gameObject().activeSelf());
  EXPECT_FALSE(hud->isDisplayingTuto);
  hud->DisplayText("Walk", false);
  EXPECT_TRUE(standard->gameObject().activeSelf());
  EXPECT_EQ(standard->text, "Walk");
  hud->HideText();
  EXPECT_FALSE(standard->gameObject().activeSelf());
  EXPECT_FALSE(hud->isDisplayingTuto);
}

TEST_F(TutorialHudTest, TheRotatingHintStaysTwoSecondsTheJoystickHintUntilHidden) {
  hud->ShowRotatinTuto();
  hud->ShowJoystickTutorial();
  // Brackets the moment of hiding: still visible after 115 steps, gone by 125. The joystick hint
  // shown alongside it must outlast that.
  Step(115);
  EXPECT_TRUE(rotating->activeSelf());
  Step(10);
  EXPECT_FALSE(rotating->activeSelf());
  EXPECT_TRUE(joystick->activeSelf());
  hud->HideJoystickTutorial();
  EXPECT_FALSE(joystick->activeSelf());
}

// Three steps: the first starts with the menu and hands over to the second by reference, the
// second to the third by id.
class TutorialSequenceTest : public HeadlessTest {
 protected:
  // With `active` false the caller gets the step still inactive and can fill in the remaining
  // fields before switching it on.
  TutorialSequenceController& MakeStep(const std::string& id, bool active) {
    Object& o = Object::Create("Step " + id);
    o.SetActive(false);
    auto& step = o.AddComponent<TutorialSequenceController>();
    step.id = id;
    if (active) o.SetActive(true);
    return step;
  }
  // Builds from the last step back, because the first step needs a pointer to the second. Prefs
  // that should affect the first step must be set before this call, since it activates that step
  // and runs a frame.
  void Build() {
    for (int i = 0; i < 3; ++i) buttons[i] = &Object::Create("b" + std::to_string(i)).AddComponent<Button>();
    third = &MakeStep("three", false);
    second = &MakeStep("two", false);
    second->nextStepWhenPressingButton = buttons[1];
    second->nextStepID = "three";
    second->buttonsToDisable = {buttons[2]};
    first = &MakeStep("one", false);
    first->initAtStart = true;
    first->nextStepWhenPressingButton = buttons[0];
    first->nextStep = second;
    first->buttonsToDisable = {buttons[1], buttons[2]};
    first->gameObject().SetActive(true);
    Step();
  }
  Button* buttons[3] = {};
  TutorialSequenceController* first = nullptr;
  TutorialSequenceController* second = nullptr;
  TutorialSequenceController* third = nullptr;
};

TEST_F(TutorialSequenceTest, EachPressEndsItsStepAndStartsTheNextWithItsButtons) {
  Build();
  EXPECT_TRUE(first->gameObject().activeSelf());
  EXPECT_FALSE(buttons[1]->interactable);
  EXPECT_FALSE(buttons[2]->interactable);
  // The finished key is the prefix plus the step's id, and it is already written while the step is
  // showing, before its button is pressed.
  EXPECT_TRUE(Prefs::HasKey("TutorialFinishedone"));

  ASSERT_TRUE(buttons[0]->Press());
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_TRUE(second->gameObject().activeSelf());
  // Only the first step's list holds this button, and it must be usable again because pressing it
  // is what ends the second step.
  EXPECT_TRUE(buttons[1]->interactable);
  EXPECT_TRUE(buttons[2]->interactable);  // in both lists: the first step gives it back last
  EXPECT_TRUE(Prefs::HasKey("TutorialFinishedtwo"));

  ASSERT_TRUE(buttons[1]->Press());
  EXPECT_FALSE(second->gameObject().activeSelf());
  EXPECT_TRUE(third->gameObject().activeSelf());
  EXPECT_TRUE(Prefs::HasKey("TutorialFinishedthree"));
}

TEST_F(TutorialSequenceTest, AStepRunsOncePerInstallationAndAFinishedFirstStepStaysHidden) {
  Prefs::SetInt("TutorialFinishedone", 1);
  Prefs::SetInt("TutorialFinishedtwo", 1);
  Build();
  EXPECT_FALSE(first->gameObject().activeSelf());
  // A step that is already finished must not lock its buttons, or the menu would stay blocked with
  // no hint to release it.
  EXPECT_TRUE(buttons[1]->interactable);
  // Calling StartSequence directly must respect the stored key too, not just the automatic start.
  second->StartSequence();
  EXPECT_FALSE(second->gameObject().activeSelf());
}

TEST_F(TutorialSequenceTest, ANextStepAlreadyFinishedStillLetsThePressEndThisOne) {
  Prefs::SetInt("TutorialFinishedtwo", 1);
  Build();
  ASSERT_TRUE(buttons[0]->Press());
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_FALSE(second->gameObject().activeSelf());
  // The second step never starts, so the first step's release of its own list is what frees this
  // button.
  EXPECT_TRUE(buttons[2]->interactable);
}

class MenuPointerTest : public HeadlessTest {};

TEST_F(MenuPointerTest, PointsOnceAtTheEntriesOfTheCurrentLevelTheLaterOneLast) {
  Object& canvas = UiObject("Menu Canvas", nullptr);
  canvas.AddComponent<Canvas>();
  Object& menu = UiObject("Menu", &canvas);
  RectTransform& play = *UiObject("play", &menu).GetComponent<RectTransform>();
  play.SetAnchors({0.5f, 0}, {0.5f, 0});
  play.anchoredPosition = {0, 400};
  RectTransform& goals = *UiObject("goals", &menu).GetComponent<RectTransform>();
  goals.SetAnchors({0, 0}, {0, 0});
  goals.anchoredPosition = {200, 180};
  Object& pointerRoot = UiObject("Pointer Root", &canvas);
  Image& fader = UiObject("Fader", &pointerRoot, false).AddComponent<Image>();
  fader.color = {0, 0, 0, 0.6f};
  RectTransform& hand = *UiObject("Hand", &pointerRoot, false).GetComponent<RectTransform>();
  pointerRoot.SetActive(false);
  auto& pointer = pointerRoot.AddComponent<UITutorialController>();
  pointer.fader = &fader;
  pointer.pointer = &hand;
  // Both entries for level 0 are used up in one pass and their keys stored, while the entry for
  // level 3 stays unused.
  pointer.tutorialList = {UITutorialSetup{0, &play, {0, 120}, "PointPlay"},
                          UITutorialSetup{0, &goals, {10, 150}, "PointGoals"},
                          UITutorialSetup{3, &play, {0, 0}, "PointLater"}};
  pointerRoot.SetActive(true);
  Step();
  EXPECT_TRUE(hand.gameObject().activeSelf());
  // The hand moves from Pointer Root to the parent of its target, so the target's anchors and
  // position mean the same for both.
  EXPECT_EQ(hand.transform().parent(), &menu.transform());
  EXPECT_EQ(hand.anchorMin, Vec2(0, 0));
  // The position of goals plus its offset: 200 + 10 and 180 + 150. Stopping at play would have
  // given (0, 520).
  EXPECT_EQ(hand.anchoredPosition, Vec2(210, 330));
  EXPECT_TRUE(Prefs::HasKey("PointPlay"));
  EXPECT_TRUE(Prefs::HasKey("PointGoals"));
  EXPECT_FALSE(Prefs::HasKey("PointLater"));
  EXPECT_TRUE(fader.gameObject().activeSelf());
  Step(20);
  // After the extra 20 steps the fader must be at the alpha it was configured with, within a small
  // float tolerance.
  EXPECT_NEAR(fader.color.a, 0.6f, 1e-4f);
}

class ShowOnlyOnceTest : public HeadlessTest {};

TEST_F(ShowOnlyOnceTest, TheSecondStartHidesTheObject) {
  // Every call makes a new object with the same ID, so the two can only share state through the
  // stored ShowOnce_mark value.
  auto make = [] {
    Object& o = Object::Create("New Mark");
    o.SetActive(false);
    o.AddComponent<ShowOnlyOnce>().ID = "mark";
    o.SetActive(true);
    return Ref<Object>(&o);
  };
  Ref<Object> first = make();
  Step();
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(Prefs::GetInt("ShowOnce_mark"), 1);
  Ref<Object> second = make();
  Step();
  // The second object is hidden but still exists, as its flag is read through the Ref.
  EXPECT_FALSE(second->activeSelf());
}

}  // namespace
}  // namespace wisp::testing
