/*
 * Feeds raw touch, mouse, key and text events through InputFeed and checks what Input reports
 * after each Step. Events wait in a queue until a frame is stepped; moves of one finger merge into
 * a single change, while a press and release of the same finger, button or key are spread over
 * successive frames so that neither is missed. Later tests cover the two directions in which touch
 * and mouse can imitate each other. Input state is static, and the fixture resets it around each
 * test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/input_fixture.h"

namespace wisp {
namespace {

using testing::InputTest;

TEST_F(InputTest, TouchGoesThroughItsPhasesFrameByFrame) {
  InputFeed::TouchBegin(3, 100, 200);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 200));

  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  // Both moves land in one frame. The delta spans from the last reported position to the newest
  // one, (130, 180) - (100, 200) = (30, -20), and the point in between is not seen.
  InputFeed::TouchMove(3, 110, 190);
  InputFeed::TouchMove(3, 130, 180);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(30, -20));
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(130, 180));

  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0));

  InputFeed::TouchEnd(3, 140, 180);
  // A finger that was lifted stays in the list for this one frame, with the position of the lift,
  // and is gone after the next Step.
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(140, 180));

  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ChangesBetweenTwoFramesAreEachSeenForAFrame) {
  // Down, up and down again of one finger before a frame: three frames, in order.
  InputFeed::TouchBegin(0, 10, 10);
  InputFeed::TouchEnd(0, 20, 10);
  InputFeed::TouchBegin(0, 50, 50);
  std::vector<TouchPhase> phases;
  std::vector<Vec2> positions;
  // Each change of phase takes a frame of its own, so three queued events need three steps. The
  // fourth shows that the finger then simply rests where it came down.
  for (int i = 0; i < 4; ++i) {
    Step();
    if (Input::touchCount() == 0) continue;
    phases.push_back(Input::GetTouch(0).phase);
    positions.push_back(Input::GetTouch(0).position);
  }
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                             TouchPhase::Stationary}));
  EXPECT_EQ(positions, (std::vector<Vec2>{{10, 10}, {20, 10}, {50, 50}, {50, 50}}));
}

TEST_F(InputTest, TouchesAreListedOldestFirstAndKeepTheirIds) {
  InputFeed::TouchBegin(7, 1, 1);
  Step();
  InputFeed::TouchBegin(2, 2, 2);
  // The two events concern different fingers, so they share a frame. The cancelled finger keeps
  // index 0 for that frame, and then the other moves down to index 0: find a touch by its id, not
  // its index.
  InputFeed::TouchCancel(7);
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(InputTest, BadTouchRequestsAreRefusedWithAMessage) {
  // With no touch present, an index out of range gives a placeholder in the Canceled phase and
  // logs a message.
  const Touch none = Input::GetTouch(0);
  EXPECT_EQ(none.phase, TouchPhase::Canceled);
  EXPECT_TRUE(LoggedContaining("index 0 is out of range"));

  InputFeed::TouchBegin(-4, 1, 1);  // negative ids belong to the mouse
  InputFeed::TouchMove(9, 1, 1);    // a finger that never came down
  InputFeed::TouchEnd(9);
  Step();
  // None of the three events leaves a touch behind: a move or an end does not create a finger that
  // was not down.
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(LoggedContaining("finger id -4 is negative"));
}

TEST_F(InputTest, MouseButtonsReportDownHeldAndUpForOneFrameEach) {
  struct Frame {
    bool down, held, up;
  };
  InputFeed::MouseDown(0, 300, 400);
  InputFeed::MouseDown(1, 300, 400);
  std::vector<Frame> left, right;
  // Called once after each Step, so entry i of both lists describes frame i.
  auto record = [&] {
    left.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)});
    right.push_back({Input::GetMouseButtonDown(1), Input::GetMouseButton(1), Input::GetMouseButtonUp(1)});
  };
  Step();
  record();
  EXPECT_EQ(Input::mousePosition(), Vec2(300, 400));
  InputFeed::MouseMove(320, 410);
  InputFeed::MouseUp(1, 320, 410);
  Step();
  record();
  EXPECT_EQ(Input::mousePosition(), Vec2(320, 410));
  InputFeed::MouseUp(0, 330, 410);
  // The third frame reports the release, and the new press waits for the fourth. Reported
  // together, they would look like a button that was held all along.
  InputFeed::MouseDown(0, 330, 410);  // a click between two frames comes out as up, then down
  Step();
  record();
  Step();
  record();

  auto same = [](const std::vector<Frame>& a, const std::vector<Frame>& b) {
    // Comparing the sizes first keeps the index valid for both lists.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].down != b[i].down || a[i].held != b[i].held || a[i].up != b[i].up) return false;
    return true;
  };
  EXPECT_TRUE(
      same(left, {{true, true, false}, {false, true, false}, {false, false, true}, {true, true, false}}));
  EXPECT_TRUE(
      same(right, {{true, true, false}, {false, false, true}, {false, false, false}, {false, false, false}}));
  // A button number that was not pressed here reads as not held.
  EXPECT_FALSE(Input::GetMouseButton(5));
}

TEST_F(InputTest, KeysReportDownHeldAndUpAndRepeatsAreNotNewPresses) {
  InputFeed::KeyDown(KeyCode::R);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
  EXPECT_TRUE(Input::GetKey(KeyCode::R));
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::N));

  InputFeed::KeyDown(KeyCode::R);  // auto-repeat
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::R));
  EXPECT_TRUE(Input::GetKey(KeyCode::R));

  InputFeed::KeyUp(KeyCode::R);
  InputFeed::KeyDown(KeyCode::N);
  // R's release and N's press belong to different keys and share the next frame. N's release has
  // to wait one frame more, so that its press is seen.
  InputFeed::KeyUp(KeyCode::N);  // pressed and released between frames
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::R));
  EXPECT_FALSE(Input::GetKey(KeyCode::R));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::N));
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::N));
  // The frame holds a key release and no press, and a release does not count as a key going down.
  EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(InputTest, KeyNamesReadAsContentAndScriptsWriteThem) {
  EXPECT_EQ(KeyCodeFromName("R"), KeyCode::R);
  // Lower case finds the key as well. A name that stands for no key, including "None", gives an
  // empty result.
  EXPECT_EQ(KeyCodeFromName("return"), KeyCode::Return);
  EXPECT_EQ(KeyCodeFromName("Alpha1"), KeyCode::Alpha1);
  EXPECT_EQ(KeyCodeFromName("LeftShift"), KeyCode::LeftShift);
  EXPECT_FALSE(KeyCodeFromName("None"));
  EXPECT_FALSE(KeyCodeFromName("F13"));
  EXPECT_STREQ(KeyCodeName(KeyCode::Escape), "Escape");
}

TEST_F(InputTest, AxesComeFromArrowsAndLetters) {
  InputFeed::KeyDown(KeyCode::D);
  InputFeed::KeyDown(KeyCode::DownArrow);
  Step();
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), -1);
  // Opposite directions cancel out: D gives +1 and the left arrow -1, so the axis reads 0 while
  // both are held.
  InputFeed::KeyDown(KeyCode::LeftArrow);
  Step();
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
  // An axis name that is not known reads as zero.
  EXPECT_EQ(Input::GetAxisRaw("Jump"), 0);
}

TEST_F(InputTest, TypedTextIsCleanedAndLastsOneFrame) {
  // The literal is split because a hex escape takes in all hex digits that follow, so "\x01b"
  // would be one character. Control characters and the bytes ff and fe, which cannot occur in
  // UTF-8, are dropped; the two-byte letter c3 a9 stays whole.
  InputFeed::TextInput(
      "a\x01"
      "b\xff\xfe"
      "\xc3\xa9\n");
  // The delete character arrives as a second piece of text in the same frame and is dropped too,
  // so it adds nothing.
  InputFeed::TextInput("\x7f");
  Step();
  EXPECT_EQ(Input::inputString(), "ab\xc3\xa9");
  Step();
  EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, TheOldestTouchDrivesTheMouseAsOnPhones) {
  Down({100, 100}, 0);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vec2(100, 100));
  Down({500, 500}, 1);  // a second finger does not move the mouse
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vec2(100, 100));
  // The release is reported at the place where the finger was lifted, and the mouse position
  // follows it there.
  Up({120, 100}, 0);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), Vec2(120, 100));
  Step();
  EXPECT_FALSE(Input::GetMouseButton(0));  // finger 1 is still down but came down earlier

  // From here on a touch no longer presses the left button, so the new finger below leaves it
  // alone.
  Input::SetSimulateMouseWithTouches(false);
  Up({500, 500}, 1);
  Down({300, 300}, 2);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, TheLeftButtonStandsInForATouchWhenAsked) {
  // Off: the mouse is a pointer of its own, not a touch.
  InputFeed::MouseDown(0, 10, 20);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  ASSERT_EQ(Input::pointers().size(), 1u);
  EXPECT_EQ(Input::pointers()[0].fingerId, Input::kMouseFingerId);
  EXPECT_EQ(Input::pointers()[0].phase, TouchPhase::Began);
  InputFeed::MouseUp(0, 10, 20);
  Step();
  EXPECT_EQ(Input::pointers()[0].phase, TouchPhase::Ended);

  // From here on the left button is listed as a touch under the mouse's own finger id. It still
  // reports as a mouse button, and it appears once among the pointers.
  Input::SetMouseStandsInForTouch(true);
  InputFeed::MouseDown(0, 40, 50);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, Input::kMouseFingerId);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::pointers().size(), 1u);  // not twice
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  InputFeed::MouseMove(60, 50);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(20, 0));
  InputFeed::MouseUp(0, 60, 50);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ResetForgetsHeldStateAndQueuedEvents) {
  Down({1, 1});
  InputFeed::KeyDown(KeyCode::Space);
  Step();
  // This move is still queued when Reset runs. The Step afterwards would deliver it, or show the
  // held finger and key, if any of them had survived.
  InputFeed::TouchMove(0, 5, 5);
  Input::Reset();
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

}  // namespace
}  // namespace wisp
