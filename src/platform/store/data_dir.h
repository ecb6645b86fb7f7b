// The folder where the game keeps what it saves (preferences store, items file, analytics).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace wisp {

class DataDir {
 public:
  // Chooses the folder and creates it: the explicit one (--data-dir, made absolute), else
  // $XDG_DATA_HOME/wisp, else $HOME/.local/share/wisp. Empty or relative variables count as unset.
  // Nothing, with one log line, when no folder can be chosen or created; path() is then empty.
  static std::optional<std::filesystem::path> Resolve(const std::optional<std::string>& explicitDir = std::nullopt);
  // The folder chosen by the last Resolve; empty before it (or after it failed).
  static const std::filesystem::path& path() { return path_; }

 private:
  static inline std::filesystem::path path_;
};

}  // namespace wisp
