// Store tests: a fresh temp folder per test and the log captured.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/log/log.h"

namespace wisp::testing {

inline std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void Spit(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "wisp-store-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    sink_ = Log::AddSink([this](LogLevel level, std::string_view m) { log.push_back(Log::Format(level, m)); },
                         LogLevel::Info);
  }
  void TearDown() override {
    Log::RemoveSink(sink_);
    std::filesystem::remove_all(dir);
  }

  // Runs `body` in a forked child that is expected to die of SIGKILL (a crash of the game).
  static void RunInChildThatDies(const std::function<void()>& body) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      body();
      _exit(0);  // reaching here means the crash did not happen
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was meant to be killed";
  }

  std::filesystem::path dir;
  std::vector<std::string> log;

 private:
  int sink_ = 0;
};

}  // namespace wisp::testing
