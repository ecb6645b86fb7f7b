/*
 * Builds WAV files byte by byte in memory and checks what DecodeWav makes of them. WavParts
 * describes a valid file, a test changes one or more fields, and Build lays out the chunks for the
 * decoder. A refused file must give the exact reason in the error string; an accepted one is
 * compared sample by sample. The last test goes through EncodeWav instead and expects the same
 * sound back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/wav.h"

namespace wisp {
namespace {

using Bytes = std::vector<uint8_t>;

// Appends the letters without the terminating zero, since chunk tags are exactly four bytes.
void Put(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + std::strlen(tag)); }
// RIFF numbers are little-endian, low byte first: 8000 is 0x1F40 and is written as 40 1F 00 00.
void Put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

// A WAV file assembled piece by piece, so each case can break one piece.
struct WavParts {
  uint16_t format = 1;
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint16_t bits = 16;
  uint32_t fmtSize = 16;
  bool withFmt = true;
  bool withData = true;
  Bytes extraChunk;  // placed before the data chunk
  Bytes data = {0x01, 0x00, 0xFF, 0x7F};
  uint32_t declaredDataSize = 0;  // 0: the real size

  Bytes Build() const {
    Bytes b;
    Put(b, "RIFF");
    // The RIFF size is left at 0 in every file built here, so the decoder must accept files
    // without relying on it.
    Put32(b, 0);
    Put(b, "WAVE");
    if (withFmt) {
      Put(b, "fmt ");
      Put32(b, fmtSize);
      Put16(b, format);
      Put16(b, channels);
      Put32(b, rate);
      // Bytes per second, then bytes per frame: the defaults give 8000 × 1 × 16 / 8 = 16000 and 2.
      Put32(b, rate * channels * bits / 8);
      Put16(b, static_cast<uint16_t>(channels * bits / 8));
      Put16(b, bits);
      // Fills a longer fmt chunk up with zeros. A size below 16 only changes the declared number;
      // the 16 bytes are written all the same.
      for (uint32_t i = 16; i < fmtSize; ++i) b.push_back(0);
    }
    b.insert(b.end(), extraChunk.begin(), extraChunk.end());
    if (withData) {
      Put(b, "data");
      Put32(b, declaredDataSize ? declaredDataSize : static_cast<uint32_t>(data.size()));
      b.insert(b.end(), data.begin(), data.end());
    }
    return b;
  }
};

TEST(WavTest, UnsupportedOrBrokenFilesAreRefusedWithTheReason) {
  struct Case {
    const char* name;
    WavParts parts;
    const char* error;
  };
  // Starts each case from a valid file, so the expected error comes from the change alone. The
  // float case alters two fields, and its message shows that the format is judged before the
  // sample size.
  auto with = [](auto change) {
    WavParts p;
    change(p);
    return p;
  };
  const Case cases[] = {
      {"float samples", with([](WavParts& p) { p.format = 3; p.bits = 32; }), "is not integer PCM (format 3)"},
      {"24-bit", with([](WavParts& p) { p.bits = 24; }), "has 24-bit samples; 8 or 16 expected"},
      {"six channels", with([](WavParts& p) { p.channels = 6; }), "has 6 channels; mono or stereo expected"},
      {"no channels", with([](WavParts& p) { p.channels = 0; }), "has 0 channels; mono or stereo expected"},
      {"zero rate", with([](WavParts& p) { p.rate = 0; }), "has a sample rate of 0"},
      {"short fmt", with([](WavParts& p) { p.fmtSize = 12; }), "has a broken fmt chunk"},
      {"no fmt", with([](WavParts& p) { p.withFmt = false; }), "has no fmt chunk"},
      {"no data", with([](WavParts& p) { p.withData = false; }), "has no data chunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const Bytes bytes = c.parts.Build();
    EXPECT_FALSE(DecodeWav(bytes, error));
    EXPECT_EQ(error, c.error);
  }
  // No bytes at all, a file that ends after its first tag, and one long enough for a header but
  // without the tags.
  for (const Bytes& junk : {Bytes{}, Bytes{'R', 'I', 'F', 'F'}, Bytes(64, 0)}) {
    std::string error;
    EXPECT_FALSE(DecodeWav(junk, error));
    EXPECT_EQ(error, "is not a RIFF/WAVE file");
  }
}

TEST(WavTest, EightBitStereoBecomesSixteenBitSamples) {
  WavParts p;
  p.channels = 2;
  p.bits = 8;
  p.data = {0, 255, 128, 64};
  std::string error;
  auto sound = DecodeWav(p.Build(), error);
  ASSERT_TRUE(sound) << error;
  EXPECT_EQ(sound->frames(), 2);
  // 8-bit WAV samples are unsigned around 128, so each becomes (value − 128) × 256: 255 gives 127
  // × 256 = 32512 and 64 gives −16384.
  EXPECT_EQ(sound->samples, (std::vector<int16_t>{-32768, 32512, 0, -16384}));
}

TEST(WavTest, OddChunksAreSkippedAndShortDataIsReadToTheEnd) {
  WavParts p;
  Put(p.extraChunk, "LIST");
  Put32(p.extraChunk, 3);  // odd size: padded with one byte
  // The last byte is the padding and is not counted in the size of 3. A reader that did not skip
  // it would look for the next tag one byte too early and miss "data".
  p.extraChunk.insert(p.extraChunk.end(), {'a', 'b', 'c', 0});
  p.data = {1, 0, 2, 0, 3};  // two whole frames and a stray byte
  // Far more than the 5 bytes present: reading stops at the end of the file, and the fifth byte is
  // dropped as half a sample.
  p.declaredDataSize = 1000;
  std::string error;
  auto sound = DecodeWav(p.Build(), error);
  ASSERT_TRUE(sound) << error;
  EXPECT_EQ(sound->samples, (std::vector<int16_t>{1, 2}));
}

TEST(WavTest, EncodedSoundsReadBackTheSame) {
  PcmSound in;
  in.sampleRate = 22050;
  in.channels = 2;
  // Includes both ends of the 16-bit range; six samples in stereo are three frames, hence 3 /
  // 22050 s below.
  in.samples = {0, -1, 32767, -32768, 1234, -4321};
  std::string error;
  auto out = DecodeWav(EncodeWav(in), error);
  ASSERT_TRUE(out) << error;
  EXPECT_EQ(out->sampleRate, 22050);
  EXPECT_EQ(out->channels, 2);
  EXPECT_EQ(out->samples, in.samples);
  EXPECT_NEAR(out->seconds(), 3.0 / 22050, 1e-9);
}

}  // namespace
}  // namespace wisp
