/*
 * Makes one temporary folder on first use, named by process id so that parallel runs do not share
 * files.
 */
#include <unistd.h>

#include <fstream>

#include "fuzz/fuzz_targets.h"

namespace wisp::fuzz {

const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("wisp_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace wisp::fuzz
