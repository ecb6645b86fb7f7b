// What wisp-lint checks of a level beyond its wiring: a level with no PlayerSpawner (the ghost
// would never be placed), a trigger zone whose collider is solid (an invisible wall), and a choice
// offered (ActionChoiceController) while the game scene's HUD has no choice panel.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace wisp {

// A level template's file (its root carries a LevelView); the others give nothing. Run on files
// whose wiring is clean.
std::vector<std::string> LevelDesignProblems(const std::filesystem::path& file);

}  // namespace wisp
