// Input scripts drive headless runs: a JSON list of steps, each at a frame (the number of frames
// already run when it applies). Documented in docs/headless.md.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wisp {

struct InputStep {
  enum class Kind { Press, TouchBegin, TouchMove, TouchEnd, KeyDown, KeyUp, Key, MouseDown, MouseUp, MouseMove, Text };
  int frame = 0;
  Kind kind = Kind::Press;
  std::string name;  // button object name, key name, or the text to type
  float x = 0, y = 0;
  int finger = 0;
  int button = 0;
  bool atLastPosition = false;  // a mouse release where the pointer last was
};

struct InputScript {
  std::vector<InputStep> steps;  // sorted by frame, in file order within a frame
};

std::optional<InputScript> LoadInputScript(const std::filesystem::path& file, std::string& error);
std::optional<InputScript> ParseInputScript(const std::string& text, std::string& error);

// Applies the steps due at `frame` to the input layer (and the UI, for presses).
class InputScriptPlayer {
 public:
  explicit InputScriptPlayer(InputScript script) : script_(std::move(script)) {}
  void ApplyDue(int frame);
  bool finished() const { return next_ >= script_.steps.size(); }

 private:
  void Apply(const InputStep& step);
  InputScript script_;
  size_t next_ = 0;
  std::vector<std::string> keysToRelease_;
};

}  // namespace wisp
