/*
 * Calls a frame function until it returns false, in a plain loop on the desktop and from the
 * browser's animation frames under Emscripten.
 */
#include "platform/device/main_loop.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace wisp {

#if defined(__EMSCRIPTEN__)
namespace {
void CallFrame(void* arg) {
  auto& frame = *static_cast<std::function<bool()>*>(arg);
  if (!frame()) emscripten_cancel_main_loop();
}
}  // namespace

void RunMainLoop(std::function<bool()> frame) {
  // Static because the browser calls back after this function's own stack frame has been unwound.
  static std::function<bool()> kept;
  kept = std::move(frame);
  emscripten_set_main_loop_arg(CallFrame, &kept, 0, /*simulate_infinite_loop=*/1);
}
#else
void RunMainLoop(std::function<bool()> frame) {
  while (frame()) {
  }
}
#endif

}  // namespace wisp
