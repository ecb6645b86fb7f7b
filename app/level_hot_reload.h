// Watches the file of the level being played. When it is saved, the level is rebuilt from the
// new file (the game scene reloads; the store stays); when the new file no longer loads, the old
// level stays and the reason is kept for the screen.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace wisp {

class LevelHotReload {
 public:
  // `levelOption`: the --level value (a resource path or a file), if any.
  explicit LevelHotReload(std::optional<std::string> levelOption) : levelOption_(std::move(levelOption)) {}

  // Checks the file; call a few times a second.
  void Poll();
  // Why the saved file does not load; empty while the level on screen is the file's.
  const std::string& error() const { return error_; }
  const std::filesystem::path& watchedFile() const { return watched_; }

 private:
  std::filesystem::path CurrentFile() const;
  bool Check(const std::filesystem::path& file);

  std::optional<std::string> levelOption_;
  std::filesystem::path watched_;
  std::filesystem::file_time_type seen_{};
  std::string error_;
};

}  // namespace wisp
