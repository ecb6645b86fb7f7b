// Screenshots: the scene drawn now into an offscreen target of any size and read back. With a
// window open (the renderer initialised in its context) that context draws it; otherwise a
// GL context of its own is made without any display (EGL surfaceless, Mesa), the first time a
// screenshot is asked for. Headless runs touch GL only here.
#pragma once

#include <string>

#include "platform/render/image.h"

namespace wisp {

// Draws the current scene state as a screen of `width` × `height` pixels (Screen reads that
// size while it draws); false with the reason when no GL context can be had.
bool RenderOffscreen(int width, int height, PixelImage& out, std::string& error);
bool RenderOffscreenToPng(int width, int height, const std::string& path, std::string& error);

// Frees the offscreen target, and the renderer and GL context when they were made for it.
void ReleaseOffscreen();

}  // namespace wisp
