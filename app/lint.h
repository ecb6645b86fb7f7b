// wisp-lint: checks every content file under the given roots (or files): every field known and
// well typed, every reference, template and event-list call resolved, letter for letter; and of
// level templates what makes a level unplayable (level_lint.h).
#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

namespace wisp {

// Prints one line per problem to `out`; returns the number of problems.
int LintContent(const std::vector<std::filesystem::path>& targets, std::ostream& out);

}  // namespace wisp
