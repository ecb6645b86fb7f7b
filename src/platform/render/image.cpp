/*
 * Decodes PNG and JPEG bytes to RGBA8, writes RGBA8 as PNG and reads single pixels, with stb_image
 * and stb_image_write doing the format work.
 */
#include "platform/render/image.h"

#include <cerrno>
#include <climits>
#include <cstring>

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace wisp {

Color PixelImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // Rows are stored from the top, so y is flipped: in a picture 10 wide and 4 high, At(2, 0)
  // starts at byte (3 × 10 + 2) × 4 = 128.
  const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
  return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

bool DecodePicture(const uint8_t* bytes, size_t size, PixelImage& image, std::string& error) {
  if (size > static_cast<size_t>(INT_MAX)) {
    error = "too big a picture";
    return false;
  }
  int channels = 0;
  // The 4 asks for RGBA whatever the file holds; a file without alpha gets 255 there.
  stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &image.width, &image.height, &channels, 4);
  if (!pixels) {
    error = std::string("not a PNG or JPEG picture (") + stbi_failure_reason() + ")";
    // Drops a size that may have been set before decoding failed.
    image = {};
    return false;
  }
  image.rgba.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 4);
  stbi_image_free(pixels);
  return true;
}

bool WritePng(const PixelImage& image, const std::string& path, std::string& error) {
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    error = "no picture to write";
    return false;
  }
  // Cleared so that an older error is not reported as the reason.
  errno = 0;
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
    return false;
  }
  return true;
}

}  // namespace wisp
