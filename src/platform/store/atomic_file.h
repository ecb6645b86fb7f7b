// Whole-file text reading and writing. A write replaces the file atomically: the text goes to a
// temp file beside it (".<name>.tmp"), is fsynced, renamed over the file, and the folder is
// fsynced, so a crash at any moment leaves the old file or the new one, never part of one. A
// temp file left by a crash is overwritten by the next write. One writer per file (main thread).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wisp {

struct WriteResult {
  bool ok = false;
  std::string error;  // what failed and why, naming the file; empty when ok
  explicit operator bool() const { return ok; }
};

WriteResult WriteFileAtomic(const std::filesystem::path& path, std::string_view text);

struct ReadError {
  bool missing = false;  // there is no file at the path (a first run, usually)
  std::string message;   // what failed and why, naming the file
};

// The whole file, or nothing with the reason in `error` (when given).
std::optional<std::string> ReadFile(const std::filesystem::path& path, ReadError* error = nullptr);

// Test seam: the steps of WriteFileAtomic. The hook runs at each one; returning false stops the
// write right there as if the process had died (nothing is cleaned up) and the write reports
// failure. TempPartlyWritten comes after each 64 KiB written while more text remains.
enum class AtomicWriteStep { TempPartlyWritten, TempSynced, Renamed };
void SetAtomicWriteHookForTesting(std::function<bool(AtomicWriteStep)> hook);

}  // namespace wisp
