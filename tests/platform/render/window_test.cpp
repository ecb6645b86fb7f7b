// The window on SDL's offscreen video driver: a real SDL window and GL context that nobody sees.
#include "platform/render/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/device/screen.h"
#include "platform/render/renderer.h"

namespace wisp {
namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this variable when its video side starts, so it has to be set before Window::Open.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Mesa's software driver leaks the buffers of a multisampled window when it closes, which
    // the leak checker of sanitizer runs would report; these tests are about events and size.
    samples_ = Renderer::settings().msaaSamples;
    Renderer::settings().msaaSamples = 0;
    std::string error;
    if (!Window::Open(540, 960, "Wisp test", error)) GTEST_SKIP() << "no SDL window: " << error;
    // Emptying the queue here lets the tests count their own events exactly and address them by
    // index.
    Window::PollEvents();  // whatever the window sends when it opens
  }
  // Also runs when SetUp skipped, so Close has to cope with a window that never opened. The sample
  // count, the environment and the screen size outlive the test and are put back for whatever runs
  // next in this process.
  void TearDown() override {
    Window::Close();
    Renderer::settings().msaaSamples = samples_;
    unsetenv("SDL_VIDEODRIVER");
    Screen::SetSize(1080, 1920);
  }
  int samples_ = 0;
  // Returns void because ASSERT_EQ needs that; SDL_PushEvent gives 1 when the event was queued, 0
  // when a filter dropped it and a negative number on error.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // Motion and button events are separate members of the SDL_Event union, so only the one that
  // matches the type is filled. Coordinates are SDL's, counted from the top left.
  static SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
  }
};

TEST_F(WindowTest, OpeningSetsTheScreenToTheDrawableSize) {
  EXPECT_TRUE(Window::isOpen());
  EXPECT_EQ(Screen::width(), Window::drawableWidth());
  EXPECT_EQ(Screen::height(), Window::drawableHeight());
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 960);
}

TEST_F(WindowTest, MousePositionsAreCountedFromTheBottomLeft) {
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0));      // top-left pixel
  Push(Mouse(SDL_MOUSEMOTION, 539, 959));      // bottom-right pixel
  Push(Mouse(SDL_MOUSEBUTTONUP, 270, 240));    // a quarter down from the top
  const auto events = Window::PollEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, WindowEvent::Kind::MouseDown);
  EXPECT_EQ(events[0].button, 0);
  EXPECT_FLOAT_EQ(events[0].x, 0.5f);
  EXPECT_FLOAT_EQ(events[0].y, 959.5f);
  EXPECT_EQ(events[1].kind, WindowEvent::Kind::MouseMove);
  EXPECT_FLOAT_EQ(events[1].x, 539.5f);
  EXPECT_FLOAT_EQ(events[1].y, 0.5f);
  EXPECT_EQ(events[2].kind, WindowEvent::Kind::MouseUp);
  EXPECT_FLOAT_EQ(events[2].y, 719.5f);
}

TEST_F(WindowTest, TouchesKeepTheirFingerAndAreNotRepeatedAsMouseClicks) {
  SDL_Event down{};
  down.type = SDL_FINGERDOWN;
  down.tfinger.fingerId = 7;
  // Finger positions are fractions of the window from the top left: 0.25 * 540 = 135 and (1 -
  // 0.25) * 960 = 720, without the half pixel a mouse position gets.
  down.tfinger.x = 0.25f;
  down.tfinger.y = 0.25f;
  Push(down);
  SDL_Event synthetic = Mouse(SDL_MOUSEBUTTONDOWN, 135, 240);
  synthetic.button.which = SDL_TOUCH_MOUSEID;  // what SDL adds for the same touch
  Push(synthetic);
  SDL_Event up = down;
  up.type = SDL_FINGERUP;
  Push(up);
  const auto events = Window::PollEvents();
  // Three events went in; the mouse press marked SDL_TOUCH_MOUSEID is dropped, or one tap would
  // count twice.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, WindowEvent::Kind::TouchDown);
  EXPECT_EQ(events[0].finger, 7);
  EXPECT_FLOAT_EQ(events[0].x, 135);
  EXPECT_FLOAT_EQ(events[0].y, 720);
  EXPECT_EQ(events[1].kind, WindowEvent::Kind::TouchUp);
}

TEST_F(WindowTest, KeysTextAndQuitArrive) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_r;
  Push(key);
  key.key.keysym.sym = SDLK_SPACE;
  key.type = SDL_KEYUP;
  Push(key);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "\xC3\xA9");
  Push(text);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  const auto events = Window::PollEvents();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, WindowEvent::Kind::KeyDown);
  EXPECT_EQ(events[0].key, "r");
  EXPECT_EQ(events[1].kind, WindowEvent::Kind::KeyUp);
  EXPECT_EQ(events[1].key, "space");
  EXPECT_EQ(events[2].text, "\xC3\xA9");
  EXPECT_EQ(events[3].kind, WindowEvent::Kind::Quit);
  EXPECT_TRUE(Window::quitRequested());
}

TEST_F(WindowTest, ResizingUpdatesTheScreen) {
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 600, 800);
  const auto events = Window::PollEvents();
  EXPECT_EQ(Screen::width(), 600);
  EXPECT_EQ(Screen::height(), 800);
  // A Resized event is checked if one comes, but the test does not demand one; the screen size
  // above must be right either way.
  for (const WindowEvent& e : events) {
    if (e.kind != WindowEvent::Kind::Resized) continue;
    EXPECT_EQ(e.x, 600);
    EXPECT_EQ(e.y, 800);
  }
}

TEST(WindowWithoutDisplayTest, RefusesToOpenAWindowNobodyCouldSee) {
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "this machine has a display";
  // With the offscreen driver still named, Open could succeed without a display, as it does for
  // WindowTest.
  unsetenv("SDL_VIDEODRIVER");
  std::string error;
  EXPECT_FALSE(Window::Open(540, 960, "Wisp", error));
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  EXPECT_FALSE(Window::isOpen());
  Window::Close();
}

}  // namespace
}  // namespace wisp
