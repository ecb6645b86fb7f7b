// An RGBA8 picture read back from the renderer, and PNG files of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/types.h"

namespace wisp {

struct PixelImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel

  // The colour at a pixel counted from the bottom left, as the screen counts.
  Color At(int x, int y) const;
};

// Writes `image` as a PNG; false with the reason in `error`.
bool WritePng(const PixelImage& image, const std::string& path, std::string& error);

}  // namespace wisp
