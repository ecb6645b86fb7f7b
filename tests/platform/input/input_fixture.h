// Test fixture: a headless world with fresh input and UI state on the 1080×1920 screen, and
// helpers that feed pointers through InputFeed and step frames.
#pragma once

#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/input/input_feed.h"
#include "platform/ui/ui.h"
#include "support/headless.h"

namespace wisp::testing {

class InputTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Clear();
  }
  void TearDown() override {
    HeadlessTest::TearDown();
    Clear();
  }
  static void Clear() {
    Input::Reset();
    UI::Reset();
    Screen::SetSize(1080, 1920);
  }

  void Down(Vec2 p, int finger = 0) {
    InputFeed::TouchBegin(finger, p.x, p.y);
    Step();
  }
  void Drag(Vec2 p, int finger = 0) {
    InputFeed::TouchMove(finger, p.x, p.y);
    Step();
  }
  void Up(Vec2 p, int finger = 0) {
    InputFeed::TouchEnd(finger, p.x, p.y);
    Step();
  }
  // Down in one frame, up in the next.
  void Tap(Vec2 p, int finger = 0) {
    Down(p, finger);
    Up(p, finger);
  }
};

}  // namespace wisp::testing
