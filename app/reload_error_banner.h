// The band across the top of the window while a saved level file does not load: what happened,
// then the reason, wrapped to the window's width so that its end is not lost.
#pragma once

#include <string>

namespace wisp {

class RenderFrame;

void DrawReloadErrorBanner(RenderFrame& frame, const std::string& reason);

}  // namespace wisp
