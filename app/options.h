// The command line of the game and its tools.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace wisp {

struct Options {
  bool headless = false;
  bool editor = false;
  bool schema = false;
  bool dumpPrefs = false;
  bool check = false;  // compare the run with the input script's "expect"
  std::optional<std::string> dataDir;
  std::optional<int> frames;
  std::optional<std::string> input;
  std::optional<unsigned> seed;
  std::vector<std::string> contentRoots;
  std::vector<std::pair<std::string, std::string>> setPrefs;
  std::optional<std::string> level;
  std::optional<std::string> record;
  std::optional<std::string> until;
  std::vector<std::pair<int, std::string>> screenshots;  // frame, PNG path
  std::optional<std::chrono::sys_seconds> utcNow;         // the wall clock (UTC) when the game starts
  std::optional<bool> network;  // --network on|off: the device's reachability for the run
  std::vector<int> dumpUiFrames;                        // frames after which the UI is printed
  std::optional<std::string> audioOut;                  // headless: the mix, in real time, to this WAV
  bool logTime = false;                                 // headless: lines start with the game time
};

// Parses argv; on a bad argument fills `error` and returns nothing.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();

}  // namespace wisp
