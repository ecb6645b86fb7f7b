// The glyph atlas cache in the data folder: written by the first bake, read back while it matches
// the fonts, baked afresh and rewritten when it does not.
#include "platform/render/glyph_atlas.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/render/font_face.h"

namespace wisp {
namespace {

namespace fs = std::filesystem;

class GlyphAtlasCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp at once, so the test body does not run and dir_ stays empty.
    if (!FontFace::Get(FontWeight::Regular)) GTEST_SKIP() << "no font on this machine";
    // The process id keeps two runs at the same time out of each other's folder. Tests in one
    // process share the path, so whatever is left there is removed before the folder is made.
    dir_ = fs::temp_directory_path() / ("wisp_atlas_cache_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path file() const { return dir_ / GlyphAtlas::kCacheFileName; }
  // The whole file as raw bytes; a file that cannot be opened gives an empty string.
  std::string Bytes() const {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The temporary stream closes at the end of the statement, so the bytes are in the file before a
  // LoadOrBake that follows reads it.
  void Write(const std::string& bytes) const { std::ofstream(file(), std::ios::binary | std::ios::trunc) << bytes; }

  // A missing glyph ends this helper only, and the calling test goes on.
  static void ExpectSame(const GlyphAtlas& a, const GlyphAtlas& b) {
    EXPECT_EQ(a.height(), b.height());
    EXPECT_TRUE(a.pixels() == b.pixels());
    for (char32_t c : {U'A', U'g', U'€', U'★', U'?'}) {
      for (FontWeight w : {FontWeight::Regular, FontWeight::Bold}) {
        const GlyphAtlas::Glyph* x = a.Find(c, w);
        const GlyphAtlas::Glyph* y = b.Find(c, w);
        ASSERT_NE(x, nullptr);
        ASSERT_NE(y, nullptr);
        EXPECT_EQ(x->left, y->left);
        EXPECT_EQ(x->top, y->top);
        EXPECT_EQ(x->width, y->width);
        EXPECT_EQ(x->uv0, y->uv0);
        EXPECT_EQ(x->uv1, y->uv1);
      }
    }
  }

  fs::path dir_;
};

TEST_F(GlyphAtlasCacheTest, TheFirstBakeIsCachedAndReadBackTheSame) {
  GlyphAtlas baked;
  // False means the atlas was baked, true further down that it came from the file.
  EXPECT_FALSE(baked.LoadOrBake(file()));
  ASSERT_FALSE(baked.empty());
  ASSERT_TRUE(fs::exists(file()));

  GlyphAtlas read;
  EXPECT_TRUE(read.LoadOrBake(file()));
  ExpectSame(baked, read);
}

TEST_F(GlyphAtlasCacheTest, ACacheThatDoesNotMatchIsBakedAfreshAndRewritten) {
  GlyphAtlas reference;
  reference.LoadOrBake(file());
  const std::string good = Bytes();
  // Guards the edits of bytes 7 and 8 below.
  ASSERT_GT(good.size(), 24u);

  std::string otherFonts = good;
  // XOR with a value other than zero changes the byte whatever it held.
  otherFonts[8] = static_cast<char>(otherFonts[8] ^ 0x5a);  // the fingerprint of what it was baked from
  std::string truncated = good.substr(0, good.size() / 2);
  std::string longer = good + "x";
  std::string otherFormat = good;
  otherFormat[7] = '0';
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"baked from other fonts", otherFonts}, {"cut short", truncated}, {"with bytes after the end", longer},
      {"of another format", otherFormat},     {"empty", ""},            {"not an atlas", "hello"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.bytes);
    GlyphAtlas atlas;
    EXPECT_FALSE(atlas.LoadOrBake(file())) << "the stale cache must not be used";
    ExpectSame(reference, atlas);
    // Comparing whole files needs a bake that gives the same bytes each time. It also leaves a
    // good cache behind, so no case leans on the one before.
    EXPECT_EQ(Bytes(), good) << "the cache is rewritten from the new bake";
  }
}

TEST_F(GlyphAtlasCacheTest, WithoutADataFolderItOnlyBakes) {
  GlyphAtlas atlas;
  EXPECT_FALSE(atlas.LoadOrBake({}));
  EXPECT_FALSE(atlas.empty());
  EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
}  // namespace wisp
