// Every drawable character of both font weights baked once as signed-distance glyphs into one
// single-channel bitmap, so text scales to any size from a single texture. Baking takes about a
// quarter of a second, so the atlas is kept in a cache file (in the data folder) and read back
// from it while it was baked from the same font files with the same settings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/types.h"
#include "platform/render/text.h"

namespace wisp {

class GlyphAtlas {
 public:
  static constexpr float kBakeSize = 40;  // em size of the baked glyphs, pixels
  static constexpr int kPadding = 6;      // distance falloff around each glyph, pixels
  static constexpr int kWidth = 1024;

  struct Glyph {
    float left, top;      // bitmap corner from the pen at kBakeSize, pixels, y down
    float width, height;  // at kBakeSize, pixels
    Vec2 uv0, uv1;        // top-left and bottom-right in the atlas
  };

  static constexpr const char* kCacheFileName = "glyph-atlas.bin";

  // Bakes the drawable characters of every font found; empty when none is.
  void Bake();
  // Reads the atlas from `cacheFile` when it matches the fonts and settings; else bakes it and
  // writes the file (a write that fails is logged and only costs the next start its bake). An
  // empty path only bakes. True when the cache was read.
  bool LoadOrBake(const std::filesystem::path& cacheFile);
  const Glyph* Find(char32_t c, FontWeight weight) const;
  bool empty() const { return glyphs_.empty(); }
  int width() const { return kWidth; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }  // rows top to bottom

 private:
  static uint64_t Key(char32_t c, FontWeight w) { return (static_cast<uint64_t>(w) << 32) | c; }
  // What a baked atlas depends on: the font files, the characters and the bake settings; 0 when
  // there is no font to bake from.
  static uint64_t SourceFingerprint();
  // The cache file's bytes and back (glyph_atlas_cache.cpp); Decode is false for bytes that do
  // not hold an atlas of this fingerprint.
  std::string Encode(uint64_t fingerprint) const;
  bool Decode(const std::string& bytes, uint64_t fingerprint);
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::vector<uint8_t> pixels_;
  int height_ = 0;
};

}  // namespace wisp
