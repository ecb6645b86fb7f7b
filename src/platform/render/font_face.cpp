/*
 * Finds a TrueType file for a weight, parses it with stb_truetype and keeps one face per weight
 * until the program ends. Get reads the bytes, initialises the parser on them and hands both to
 * the constructor, which hashes the bytes and copies out the vertical metrics. Later queries read
 * the parsed font; metrics stay in font units until multiplied by Scale.
 */
#include "platform/render/font_face.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "platform/log/log.h"

namespace wisp {

struct FontFace::Impl {
  // `info` keeps pointing into these bytes, so they must stay unchanged and live as long as it
  // does.
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

namespace {
const char* FileName(FontWeight weight) { return weight == FontWeight::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"; }

std::vector<unsigned char> ReadFontFile(const char* name) {
  const std::filesystem::path places[] = {std::filesystem::path(WISP_CONTENT_DIR) / "Fonts" / name,
                                          std::filesystem::path("/usr/share/fonts/truetype/dejavu") / name};
  for (const auto& path : places) {
    std::ifstream in(path, std::ios::binary);
    // The first file that opens wins, even if its content turns out unusable; the next place is
    // not tried then.
    if (in) return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return {};
}
}  // namespace

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a
  for (unsigned char byte : impl_->bytes) hash = (hash ^ byte) * 0x100000001b3ull;
  fingerprint_ = hash;
  int a = 0, d = 0, g = 0;
  stbtt_GetFontVMetrics(&impl_->info, &a, &d, &g);
  ascent_ = static_cast<float>(a);
  descent_ = static_cast<float>(d);
  lineGap_ = static_cast<float>(g);
}

FontFace::~FontFace() = default;

const FontFace* FontFace::Get(FontWeight weight) {
  static std::unique_ptr<FontFace> faces[2];
  static bool tried[2] = {false, false};
  const int i = weight == FontWeight::Bold ? 1 : 0;
  // A failed load is remembered as well, so later calls return null without touching the disk
  // again.
  if (tried[i]) return faces[i].get();
  tried[i] = true;
  auto impl = std::make_unique<Impl>();
  impl->bytes = ReadFontFile(FileName(weight));
  if (impl->bytes.empty() ||
      !stbtt_InitFont(&impl->info, impl->bytes.data(), stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0))) {
    Log::Error(std::string("font not found or unreadable: ") + FileName(weight) +
               " (install fonts-dejavu-core or put it in content/Fonts)");
    return nullptr;
  }
  // Moving the pointer leaves the Impl at its address, so `info` still refers to the right bytes.
  faces[i].reset(new FontFace(std::move(impl)));
  return faces[i].get();
}

float FontFace::Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&impl_->info, size); }

float FontFace::Advance(char32_t c) const {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(c), &advance, &bearing);
  return static_cast<float>(advance);
}

float FontFace::Kerning(char32_t a, char32_t b) const {
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b)));
}

FontFace::Sdf FontFace::RenderSdf(char32_t c, float size, int padding) const {
  Sdf out;
  const float onEdge = 128;
  // onEdge / padding is the change per pixel: with padding 6 about 21.3, so values reach 0 six
  // pixels outside the outline. `padding` must be above 0.
  unsigned char* bitmap = stbtt_GetCodepointSDF(&impl_->info, Scale(size), static_cast<int>(c), padding,
                                                static_cast<unsigned char>(onEdge), onEdge / padding, &out.width,
                                                &out.height, &out.left, &out.top);
  if (!bitmap) return {};
  out.pixels.assign(bitmap, bitmap + static_cast<size_t>(out.width) * out.height);
  stbtt_FreeSDF(bitmap, nullptr);
  return out;
}

}  // namespace wisp
