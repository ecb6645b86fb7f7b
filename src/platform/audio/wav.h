// WAV files: 8- or 16-bit integer PCM, mono or stereo, read into 16-bit samples; and the
// plain 16-bit form written back (tools and tests make sounds with it).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace wisp {

struct PcmSound {
  int sampleRate = 0;            // frames per second
  int channels = 0;              // 1 or 2; samples interleave the channels
  std::vector<int16_t> samples;  // channels × frames
  int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0; }
};

// Reads a WAV file's bytes; nothing (and the reason in `error`) when they are not a WAV file of
// a supported kind. A data chunk that claims more bytes than the file has is read up to the end.
std::optional<PcmSound> DecodeWav(std::span<const uint8_t> bytes, std::string& error);
std::vector<uint8_t> EncodeWav(const PcmSound& sound);

}  // namespace wisp
