// An RGBA8 picture: read back from the renderer, decoded from a PNG or JPEG file's bytes, written
// as a PNG. The one picture decoder of the game: the UI's pictures and the models' textures use it.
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

// Decodes a PNG or JPEG into `image` (four channels, rows from the top); false with the reason in
// `error` ("not a PNG or JPEG picture (…)").
bool DecodePicture(const uint8_t* bytes, size_t size, PixelImage& image, std::string& error);

// Writes `image` as a PNG; false with the reason in `error`.
bool WritePng(const PixelImage& image, const std::string& path, std::string& error);

}  // namespace wisp
