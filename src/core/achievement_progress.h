// The one place where play feeds achievement progress ("rich" counts every coin credited,
// "violent" every fast hit of a touch trigger). The achievement store installs its progress
// operation here when it starts; until then, and after it clears the hook, progress reports go
// nowhere. The game calls Add only.
#pragma once

#include <functional>
#include <string>

namespace wisp::achievement_progress {

using Handler = std::function<void(const std::string& achievementId, int amount)>;

// Installs (or, with an empty handler, removes) the receiver of progress reports.
void SetHandler(Handler handler);
// Reports `amount` of progress towards an achievement; nothing happens without a handler.
void Add(const std::string& achievementId, int amount);

}  // namespace wisp::achievement_progress
