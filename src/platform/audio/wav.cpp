/*
 * Turns RIFF/WAVE bytes into interleaved 16-bit samples and writes such samples back behind a
 * 44-byte header. Decoding walks the chunk list once, noting the format fields and where the
 * sample data lies, and judges them only after the walk, so the two chunks may come in either
 * order. Encoding sizes the whole buffer first and then fills it front to back through Writer.
 */
#include "platform/audio/wav.h"

#include <cstring>

namespace wisp {

namespace {

// The top byte is widened to unsigned before the shift, because a value of 0x80 or more would
// otherwise be shifted into the sign bit of an int.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
bool Is(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// Writes little-endian fields into a buffer sized beforehand.
class Writer {
 public:
  // Keeps a reference, so the vector must outlive the writer. Nothing here grows it or checks
  // bounds: the caller must size it for every field, and the calls must come in file order.
  explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out_[at_++] = static_cast<uint8_t>(v >> (8 * i));
  }
  void U16(uint16_t v) {
    out_[at_++] = static_cast<uint8_t>(v);
    out_[at_++] = static_cast<uint8_t>(v >> 8);
  }
  void Tag(const char* tag) {
    for (int i = 0; i < 4; ++i) out_[at_++] = static_cast<uint8_t>(tag[i]);
  }

 private:
  std::vector<uint8_t>& out_;
  size_t at_ = 0;
};

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

struct Format {
  uint16_t tag = 0;
  int channels = 0;
  uint32_t rate = 0;
  int bits = 0;
};

}  // namespace

std::optional<PcmSound> DecodeWav(std::span<const uint8_t> bytes, std::string& error) {
  if (bytes.size() < 12 || !Is(bytes.data(), "RIFF") || !Is(bytes.data() + 8, "WAVE")) {
    error = "is not a RIFF/WAVE file";
    return std::nullopt;
  }
  std::optional<Format> format;
  std::span<const uint8_t> data;
  bool haveData = false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint8_t* head = bytes.data() + at;
    const uint64_t size = Le32(head + 4);
    const size_t available = bytes.size() - at - 8;
    const uint8_t* body = head + 8;
    if (Is(head, "fmt ")) {
      // The fields read below reach up to byte 16 of the body, so a shorter or cut-off fmt chunk
      // is refused, while a cut-off data chunk is merely shortened.
      if (size < 16 || size > available) {
        error = "has a broken fmt chunk";
        return std::nullopt;
      }
      Format f{Le16(body), Le16(body + 2), Le32(body + 4), Le16(body + 14)};
      // The extensible form keeps the real format tag in the first two bytes of its sub-format
      // field, at offset 24. If the chunk is too short to hold that field, the tag stays 0xFFFE
      // and is refused after the walk.
      if (f.tag == kFormatExtensible && size >= 40) f.tag = Le16(body + 24);
      format = f;
    } else if (Is(head, "data") && !haveData) {
      data = {body, static_cast<size_t>(std::min<uint64_t>(size, available))};
      haveData = true;
    }
    // Chunks start on even offsets and the pad byte is not counted in the size: a 5-byte chunk
    // advances by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  if (!format) {
    error = "has no fmt chunk";
    return std::nullopt;
  }
  if (format->tag != kFormatPcm) {
    error = "is not integer PCM (format " + std::to_string(format->tag) + ")";
    return std::nullopt;
  }
  if (format->channels < 1 || format->channels > 2) {
    error = "has " + std::to_string(format->channels) + " channels; mono or stereo expected";
    return std::nullopt;
  }
  if (format->bits != 8 && format->bits != 16) {
    error = "has " + std::to_string(format->bits) + "-bit samples; 8 or 16 expected";
    return std::nullopt;
  }
  if (format->rate == 0 || format->rate > 384000) {
    error = "has a sample rate of " + std::to_string(format->rate);
    return std::nullopt;
  }
  if (!haveData) {
    error = "has no data chunk";
    return std::nullopt;
  }
  PcmSound sound;
  sound.sampleRate = static_cast<int>(format->rate);
  sound.channels = format->channels;
  const size_t bytesPerSample = format->bits / 8;
  const size_t frameBytes = bytesPerSample * format->channels;
  // With 16-bit stereo a frame is 4 bytes, so 10 bytes of data give 2 frames, or 4 samples, and
  // the last 2 bytes are dropped.
  const size_t count = data.size() / frameBytes * format->channels;  // whole frames only
  sound.samples.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = data.data() + i * bytesPerSample;
    // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0 and
    // 255 becomes 32512.
    sound.samples[i] = bytesPerSample == 1 ? static_cast<int16_t>((p[0] - 128) * 256)
                                           : static_cast<int16_t>(Le16(p));
  }
  return sound;
}

std::vector<uint8_t> EncodeWav(const PcmSound& sound) {
  const uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
  std::vector<uint8_t> out(44 + dataBytes);
  Writer w(out);
  w.Tag("RIFF");
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes plus the data.
  w.U32(36 + dataBytes);
  w.Tag("WAVE");
  w.Tag("fmt ");
  w.U32(16);
  w.U16(kFormatPcm);
  w.U16(static_cast<uint16_t>(sound.channels));
  w.U32(static_cast<uint32_t>(sound.sampleRate));
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  w.U32(static_cast<uint32_t>(sound.sampleRate * sound.channels * 2));
  w.U16(static_cast<uint16_t>(sound.channels * 2));
  w.U16(16);
  w.Tag("data");
  w.U32(dataBytes);
  for (int16_t s : sound.samples) w.U16(static_cast<uint16_t>(s));
  return out;
}

}  // namespace wisp
