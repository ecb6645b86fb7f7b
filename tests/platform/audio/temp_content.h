// A content root of its own for a test: files written into a fresh temporary directory that is
// searched before the shipped content, removed again (and the roots restored) at the end.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/resources.h"

namespace wisp::testing {

class TempContentRoot {
 public:
  TempContentRoot() {
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("wisp-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir_);
    Resources::SetContentRoots({dir_, std::filesystem::path(WISP_CONTENT_DIR)});
  }
  ~TempContentRoot() {
    Resources::SetContentRoots({std::filesystem::path(WISP_CONTENT_DIR)});
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TempContentRoot(const TempContentRoot&) = delete;
  TempContentRoot& operator=(const TempContentRoot&) = delete;

  // Writes a file at a path relative to the root ("Animators/Bad.json") and returns its path.
  std::filesystem::path Write(std::string_view relative, std::string_view bytes) const {
    const std::filesystem::path file = dir_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace wisp::testing
