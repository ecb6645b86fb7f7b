// Whether a level given on the command line loads cleanly: every field known and well typed,
// every reference, template and call resolved, and a LevelView on its root. A level that does not
// is not played.
#pragma once

#include <string>
#include <vector>

namespace wisp {

// `level` is a file path or a resource path ("Levels/Level_005"). Every problem, one per entry;
// empty when the level loads cleanly. Builds the level unwoken and takes it down again.
std::vector<std::string> LevelProblems(const std::string& level);

}  // namespace wisp
