// The game's window (SDL2): a resizable window with an OpenGL 3.3 core context and vsync, and
// its events translated for the input layer. Positions are drawable pixels with the origin at
// the bottom left, y up, as the screen counts them; the window keeps Screen's size current.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wisp {

struct WindowEvent {
  enum class Kind {
    Quit,        // the window was closed
    Resized,     // x, y: the new drawable size in pixels
    MouseDown,   // button 0 left, 1 right, 2 middle
    MouseUp,
    MouseMove,
    MouseWheel,  // y: notches, up positive
    TouchDown,   // finger: the touch's id, stable while it lasts
    TouchUp,
    TouchMove,
    KeyDown,     // key: a lower-case name ("a", "1", "space", "escape", "return", "left", "f1")
    KeyUp,
    TextInput,   // text: UTF-8 typed text
  };
  Kind kind = Kind::Quit;
  float x = 0, y = 0;  // pixels from the bottom-left corner
  int button = 0;
  int64_t finger = 0;
  std::string key;   // key events
  std::string text;  // text input
  bool repeat = false;  // a key held down repeating
};

class Window {
 public:
  // Opens the window with its GL context current; false with the reason. `width` × `height`
  // are window units (540 × 960 by default, portrait).
  static bool Open(int width, int height, const std::string& title, std::string& error);
  static void Close();
  static bool isOpen();

  // The events since the last call, oldest first. Also refreshes Screen's size.
  static std::vector<WindowEvent> PollEvents();
  static bool quitRequested();
  static void Swap();

  // Drawable size in pixels (larger than the window size on high-density displays).
  static int drawableWidth();
  static int drawableHeight();
};

}  // namespace wisp
