// The gesture system's global reset: every gesture control (the on-screen joysticks) stops what
// it is tracking and goes idle without reporting; touches already down are not taken up again.
// Input itself (touches, buttons) is untouched.
#pragma once

namespace wisp {

class Gestures {
 public:
  static void ResetAll();
};

}  // namespace wisp
