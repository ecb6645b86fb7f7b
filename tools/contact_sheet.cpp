// Assembles screenshots into one picture: each group of a label and three screenshots (menu,
// play, results) becomes a labelled column, scaled down to a sixth.
//   wisp-contact-sheet OUT.png LABEL MENU.png PLAY.png RESULTS.png [LABEL MENU PLAY RESULTS]...
// A screenshot that cannot be read leaves its tile grey.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_easy_font.h>
#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kTileWidth = 180, kTileHeight = 320, kGap = 8, kHeader = 36, kRows = 3;
constexpr unsigned char kBackground[3] = {32, 36, 48}, kMissing[3] = {90, 90, 90}, kInk[3] = {236, 236, 240};

struct Canvas {
  int width, height;
  std::vector<unsigned char> rgb;
  Canvas(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w) * h * 3) {
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = kBackground[i % 3];
  }
  void Fill(int x0, int y0, int x1, int y1, const unsigned char* c) {
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(width, x1); ++x)
        std::copy(c, c + 3, &rgb[(static_cast<size_t>(y) * width + x) * 3]);
  }
  // Text in the built-in bitmap font, each of its pixels drawn as scale × scale.
  void Text(const std::string& text, int x, int y, int scale) {
    static char buffer[99999];
    const int quads = stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr, buffer, sizeof buffer);
    const float* v = reinterpret_cast<const float*>(buffer);
    for (int q = 0; q < quads; ++q, v += 16)  // four vertices of x, y, z and a colour word
      Fill(x + static_cast<int>(v[0]) * scale, y + static_cast<int>(v[1]) * scale, x + static_cast<int>(v[8]) * scale,
           y + static_cast<int>(v[9]) * scale, kInk);
  }
  void Paste(const std::string& file, int x, int y) {
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &n, 3);
    if (!pixels) {
      Fill(x, y, x + kTileWidth, y + kTileHeight, kMissing);
      return;
    }
    std::vector<unsigned char> tile(static_cast<size_t>(kTileWidth) * kTileHeight * 3);
    stbir_resize_uint8_srgb(pixels, w, h, 0, tile.data(), kTileWidth, kTileHeight, 0, 3, STBIR_ALPHA_CHANNEL_NONE, 0);
    stbi_image_free(pixels);
    for (int row = 0; row < kTileHeight && y + row < height; ++row)
      std::copy_n(&tile[static_cast<size_t>(row) * kTileWidth * 3], kTileWidth * 3,
                  &rgb[(static_cast<size_t>(y + row) * width + x) * 3]);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6 || (argc - 2) % 4 != 0) {
    std::fprintf(stderr, "usage: wisp-contact-sheet OUT.png LABEL MENU.png PLAY.png RESULTS.png [...]\n");
    return 2;
  }
  const int columns = (argc - 2) / 4;
  Canvas sheet(kGap + columns * (kTileWidth + kGap), kHeader + kRows * (kTileHeight + kGap));
  for (int c = 0; c < columns; ++c) {
    const int x = kGap + c * (kTileWidth + kGap);
    char** group = argv + 2 + c * 4;
    sheet.Text(group[0], x + 4, 10, 2);
    for (int r = 0; r < kRows; ++r) sheet.Paste(group[1 + r], x, kHeader + r * (kTileHeight + kGap));
  }
  if (!stbi_write_png(argv[1], sheet.width, sheet.height, 3, sheet.rgb.data(), sheet.width * 3)) {
    std::fprintf(stderr, "wisp-contact-sheet: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
