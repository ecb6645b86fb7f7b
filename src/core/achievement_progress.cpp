/*
 * Passes progress reports to one replaceable handler, kept in a function-local static that is
 * built on first use.
 */
#include "core/achievement_progress.h"

namespace wisp::achievement_progress {

namespace {
Handler& Installed() {
  static Handler handler;
  return handler;
}
}  // namespace

void SetHandler(Handler handler) { Installed() = std::move(handler); }

void Add(const std::string& achievementId, int amount) {
  if (const Handler& h = Installed()) h(achievementId, amount);
}

}  // namespace wisp::achievement_progress
