// What wisp-lint checks of the pictures content names: every UI image's sprite, every catalogue
// record's Icon and the roulette's pictures that are not a plain look must be a PNG under a
// content root's Sprites/ folder (the window would draw a plain plate and say so only then).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace wisp {

std::vector<std::string> MissingPictures(const std::filesystem::path& file);

}  // namespace wisp
