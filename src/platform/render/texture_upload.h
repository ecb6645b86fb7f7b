// A picture of four 8-bit channels into a mipmapped GL texture, filtered linearly: the one way
// the renderer makes its textures (shape pictures, model textures, UI pictures).
#pragma once

#include <cstdint>

#include "platform/render/gl.h"

namespace wisp {

enum class TextureEncoding { Linear, Srgb };  // Srgb: the GPU turns texels into linear light
enum class TextureWrap { Repeat, Clamp };

// Rows run from the picture's top: texture coordinate t = 0 is its first row. 0 for no picture.
GLuint UploadTexture(int width, int height, const uint8_t* rgba, TextureEncoding encoding, TextureWrap wrap);

}  // namespace wisp
