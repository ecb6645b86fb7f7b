// Runs one of the game's programs as a player or author would, and collects what it printed.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace wisp::testing {

struct CommandResult {
  int exitCode = -1;
  std::string out;  // stdout and stderr together
  bool HasLine(const std::string& line) const { return ("\n" + out).find("\n" + line + "\n") != std::string::npos; }
  bool HasErrors() const { return ("\n" + out).find("\nerror: ") != std::string::npos; }
};

inline CommandResult RunCommand(const std::string& command) {
  CommandResult r;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// `wisp` with these arguments.
inline CommandResult RunWisp(const std::string& args) { return RunCommand(std::string(WISP_BINARY) + " " + args); }

}  // namespace wisp::testing
