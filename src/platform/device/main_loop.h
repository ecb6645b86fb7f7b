// The frame pump under the window runner. On the desktop it calls `frame` until it returns
// false; in the browser the page's animation frames call it (one per display refresh) and the
// call never returns, since the page owns the loop.
#pragma once

#include <functional>

namespace wisp {

void RunMainLoop(std::function<bool()> frame);

}  // namespace wisp
