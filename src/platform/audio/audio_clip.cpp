/*
 * Turns a sound name into a shared, decoded clip. Load refuses unsafe names, finds the first
 * content root that holds the .wav file, and looks in the cache before reading and decoding it.
 * The cache is keyed by the resolved file, not by the name, so the roots are searched even for a
 * clip already loaded. Failures return null and go through ReportOnce, which keeps the log to one
 * line per name.
 */
#include "platform/audio/audio_clip.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "platform/audio/audio_device.h"
#include "platform/log/log.h"
#include "platform/reflect/resources.h"

namespace wisp {

namespace fs = std::filesystem;

namespace {

struct ClipCache {
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> byFile;
  std::set<std::string, std::less<>> reported;
};

ClipCache& Cache() {
  static ClipCache cache;
  return cache;
}

void ReportOnce(std::string_view name, const std::string& message) {
  if (Cache().reported.emplace(name).second) Log::Error(message);
}

std::optional<fs::path> Locate(std::string_view name) {
  for (const fs::path& root : Resources::contentRoots()) {
    fs::path file = root / "Sounds" / (std::string(name) + ".wav");
    // With an error code, a root that cannot be read counts as not having the file instead of
    // throwing.
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) return file;
  }
  return std::nullopt;
}

std::shared_ptr<const AudioClip> Read(std::string_view name, const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  std::optional<PcmSound> pcm = DecodeWav(bytes, error);
  if (!pcm) {
    ReportOnce(name, file.string() + " " + error);
    return nullptr;
  }
  return std::make_shared<const AudioClip>(std::string(name), std::move(*pcm));
}

}  // namespace

// An output may hold data under this clip's address, so it must let go before the address can be
// reused.
AudioClip::~AudioClip() { AudioDevice::ReleaseClip(*this); }

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view name) {
  if (name.empty()) return nullptr;
  if (!Resources::IsSafeRelativePath(name)) {
    ReportOnce(name, "sound \"" + std::string(name) + "\" is not a plain relative name");
    return nullptr;
  }
  const std::optional<fs::path> file = Locate(name);
  if (!file) {
    ReportOnce(name, "sound \"" + std::string(name) + "\" not found in Sounds/");
    return nullptr;
  }
  auto& byFile = Cache().byFile;
  if (auto it = byFile.find(file->string()); it != byFile.end()) return it->second;
  std::shared_ptr<const AudioClip> clip = Read(name, *file);
  // Failures are not cached: a file repaired later loads on the next call, though its name stays
  // in the reported set.
  if (clip) byFile.emplace(file->string(), clip);
  return clip;
}

void AudioClip::ClearCache() {
  Cache().byFile.clear();
  Cache().reported.clear();
}

}  // namespace wisp
