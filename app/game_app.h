// Starting the game: content roots, the data folder and store, randomness, services, scenes and
// the kept managers; then the frame loop, headless on the virtual clock or in the window.
#pragma once

#include <string>

#include "options.h"

namespace wisp {

// Sets everything up and loads the loading scene. False with `error` when the game cannot start.
bool StartGame(const Options& options, std::string& error);
// Tears the world down (scenes, store, services) so another run can start in this process.
void StopGame();

// Exit codes of the game.
inline constexpr int kExitOk = 0;
inline constexpr int kExitCheckFailed = 1;  // --check: the replay differs from the recording
inline constexpr int kExitBadArguments = 2;
inline constexpr int kExitUntilMissed = 3;
inline constexpr int kExitUnreadableStore = 4;  // --dump-prefs on a store that cannot be read

int RunHeadless(const Options& options);
int RunWindow(const Options& options);
// Prints the preferences store as sorted key=value lines.
void DumpPrefs();
// `wisp --data-dir DIR --dump-prefs`: prints the store of DIR and exits.
int DumpPrefsOnly(const Options& options);

}  // namespace wisp
