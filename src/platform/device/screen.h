// The screen the game draws on: its size in pixels (origin at the bottom left, y up). Headless
// runs use a 1080×1920 portrait screen; the window sets its drawable size every frame.
#pragma once

namespace wisp {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float aspect() { return height_ > 0 ? static_cast<float>(width_) / height_ : 1.0f; }
  static void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

 private:
  static inline int width_ = 1080;
  static inline int height_ = 1920;
};

}  // namespace wisp
