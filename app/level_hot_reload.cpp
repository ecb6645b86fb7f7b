#include "level_hot_reload.h"

#include "core/game_manager.h"
#include "level_check.h"
#include "platform/log/log.h"
#include "platform/reflect/resources.h"

namespace wisp {

namespace fs = std::filesystem;

fs::path LevelHotReload::CurrentFile() const {
  std::error_code ec;
  if (levelOption_) {
    if (fs::is_regular_file(*levelOption_, ec)) return fs::absolute(*levelOption_, ec);
    return Resources::Locate("Resources", *levelOption_).value_or(fs::path());
  }
  GameManager* gm = GameManager::existing();
  if (!gm || gm->builtTemplatePath.empty()) return {};
  return Resources::Locate("Resources", gm->builtTemplatePath).value_or(fs::path());
}

// Builds the saved file unwoken, only to see whether it loads cleanly.
bool LevelHotReload::Check(const fs::path& file) {
  Resources::Invalidate(file);
  const std::vector<std::string> problems = LevelProblems(file.string());
  if (!problems.empty()) {
    error_ = problems.front();
    if (problems.size() > 1) error_ += " (and " + std::to_string(problems.size() - 1) + " more)";
    return false;
  }
  Resources::Invalidate(file);  // the game builds it afresh through its own path
  error_.clear();
  return true;
}

void LevelHotReload::Poll() {
  const fs::path file = CurrentFile();
  std::error_code ec;
  const auto stamp = file.empty() ? fs::file_time_type{} : fs::last_write_time(file, ec);
  if (file != watched_) {
    watched_ = file;
    seen_ = stamp;
    return;
  }
  if (file.empty() || ec || stamp == seen_) return;
  seen_ = stamp;
  if (!Check(file)) {
    Log::Error("level not reloaded: " + error_);
    return;
  }
  Log::Info("level reloaded from " + file.string());
  if (GameManager* gm = GameManager::existing()) {
    // A level saved while it plays comes back playing; one saved on the menu comes back there.
    if (gm->levelStarted()) gm->RestartLevelPlaying();
    else gm->RestartLevel();
  }
}

}  // namespace wisp
