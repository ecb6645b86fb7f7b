// The glyph atlas cache file: a header naming the format and what the atlas was baked from, the
// glyph table and the bitmap, all in this machine's byte order (the file never leaves it).
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/log/log.h"
#include "platform/render/font_face.h"
#include "platform/render/glyph_atlas.h"
#include "platform/store/atomic_file.h"

namespace wisp {

namespace {

// Also fed into the fingerprint, so a changed value turns away older files on both checks in
// Decode.
constexpr char kMagic[8] = {'W', 'I', 'S', 'P', 'S', 'D', 'F', '1'};

// Written and read as raw memory, so changing a field's type or order changes the file format, and
// kMagic has to change with it.
struct Header {
  char magic[8];
  uint64_t fingerprint;
  int32_t width, height;
  uint32_t glyphs;
};

struct GlyphEntry {
  uint32_t codepoint, weight;
  float left, top, width, height, u0, v0, u1, v1;
};

class Hasher {
 public:
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ull;
  }
  // Hashes the object's raw bytes, so it suits only types without padding.
  template <class T>
  void Add(const T& value) {
    Add(&value, sizeof value);
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;  // FNV-1a
};

template <class T>
void Append(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

// Mixes the bake's inputs into one number in a fixed order; a file made from other inputs then
// fails the comparison in Decode.
uint64_t GlyphAtlas::SourceFingerprint() {
  Hasher h;
  h.Add(kMagic, sizeof kMagic);
  h.Add(kBakeSize);
  h.Add(kPadding);
  h.Add(kWidth);
  bool anyFace = false;
  for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
    const FontFace* face = FontFace::Get(weight);
    anyFace = anyFace || face;
    // A missing face adds 0 in its place, so installing the bold font later changes the result and
    // forces a new bake.
    h.Add(face ? face->fingerprint() : uint64_t{0});
  }
  for (char32_t c : DrawableCodepoints()) h.Add(c);
  // 0 is reserved for having no font, and LoadOrBake then skips the cache.
  return anyFace && h.value() != 0 ? h.value() : 0;
}

std::string GlyphAtlas::Encode(uint64_t fingerprint) const {
  std::string out;
  out.reserve(sizeof(Header) + glyphs_.size() * sizeof(GlyphEntry) + pixels_.size());
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.fingerprint = fingerprint;
  header.width = kWidth;
  header.height = height_;
  header.glyphs = static_cast<uint32_t>(glyphs_.size());
  Append(out, header);
  std::vector<uint64_t> keys;  // in key order, so that one atlas always makes the same file
  keys.reserve(glyphs_.size());
  for (const auto& entry : glyphs_) keys.push_back(entry.first);
  std::sort(keys.begin(), keys.end());
  for (uint64_t key : keys) {
    const Glyph& g = glyphs_.at(key);
    // Undoes Key: the low 32 bits are the character, the high 32 the weight.
    Append(out, GlyphEntry{static_cast<uint32_t>(key & 0xffffffffu), static_cast<uint32_t>(key >> 32), g.left, g.top,
                           g.width, g.height, g.uv0.x, g.uv0.y, g.uv1.x, g.uv1.y});
  }
  out.append(reinterpret_cast<const char*>(pixels_.data()), pixels_.size());
  return out;
}

bool GlyphAtlas::Decode(const std::string& bytes, uint64_t fingerprint) {
  Header header;
  if (bytes.size() < sizeof header) return false;
  std::memcpy(&header, bytes.data(), sizeof header);
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.fingerprint != fingerprint ||
      header.width != kWidth || header.height <= 0)
    return false;
  const size_t pixelCount = static_cast<size_t>(kWidth) * static_cast<size_t>(header.height);
  // The exact size is checked before the table is read, which keeps the loop below within the
  // buffer. With a 32-byte header, 200 glyphs and height 512, the file must hold 32 + 200 × 40 +
  // 1024 × 512 = 532320 bytes.
  if (bytes.size() != sizeof header + header.glyphs * sizeof(GlyphEntry) + pixelCount) return false;
  // Nothing is changed before this point, so a rejected file leaves the atlas as it was.
  glyphs_.clear();
  const char* at = bytes.data() + sizeof header;
  for (uint32_t i = 0; i < header.glyphs; ++i, at += sizeof(GlyphEntry)) {
    GlyphEntry e;
    // Copied out because the bytes at this offset need not be aligned for a GlyphEntry.
    std::memcpy(&e, at, sizeof e);
    glyphs_[Key(e.codepoint, static_cast<FontWeight>(e.weight))] = {e.left, e.top, e.width, e.height,
                                                                    Vec2(e.u0, e.v0), Vec2(e.u1, e.v1)};
  }
  // After the loop `at` stands just past the table, on the first pixel.
  pixels_.assign(reinterpret_cast<const uint8_t*>(at), reinterpret_cast<const uint8_t*>(at) + pixelCount);
  height_ = header.height;
  return true;
}

bool GlyphAtlas::LoadOrBake(const std::filesystem::path& cacheFile) {
  // An empty path yields 0, which turns off both the reading and the writing below.
  const uint64_t fingerprint = cacheFile.empty() ? 0 : SourceFingerprint();
  if (fingerprint != 0) {
    if (auto bytes = ReadFile(cacheFile); bytes && Decode(*bytes, fingerprint)) return true;
  }
  Bake();
  // An atlas without glyphs is not stored, so the next start tries to bake again.
  if (fingerprint != 0 && !empty()) {
    if (WriteResult w = WriteFileAtomic(cacheFile, Encode(fingerprint)); !w) Log::Warning("glyph atlas cache: " + w.error);
  }
  return false;
}

}  // namespace wisp
