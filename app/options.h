// The command line of the game and its tools.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace wisp {

struct Options {
  bool headless = false;
  bool editor = false;
  bool schema = false;
  bool dumpPrefs = false;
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
  std::vector<int> dumpUiFrames;                        // frames after which the UI is printed
  std::optional<std::string> audioOut;                  // headless: the mix, in real time, to this WAV
  bool logTime = false;                                 // headless: lines start with the game time
};

// Parses argv; on a bad argument fills `error` and returns nothing.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();

}  // namespace wisp
