// Records a window session's input as an input script (docs/headless.md), so that replaying it
// headless reproduces the run. Pointer positions are scaled to the headless 1080×1920 screen.
// With the script go the log lines and the final store of the session ("expect"), which a replay
// can be checked against.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/reflect/json.h"

namespace wisp {

class InputRecorder {
 public:
  InputRecorder(std::filesystem::path file, int drawableWidth, int drawableHeight);

  void SetDrawableSize(int width, int height);
  void TouchBegin(int frame, int finger, float x, float y);
  void TouchMove(int frame, int finger, float x, float y);
  void TouchEnd(int frame, int finger, float x, float y);
  void MouseDown(int frame, int button, float x, float y);
  void MouseUp(int frame, int button, float x, float y);
  void MouseMove(int frame, float x, float y);
  void Key(int frame, const std::string& keyName, bool down);
  void Text(int frame, const std::string& utf8);
  void LogLine(const std::string& line) { log_.push_back(line); }

  // Writes the script (atomically): the steps, the number of frames run, and what the session
  // logged and stored (`prefs`: the store's sorted key=value lines).
  bool Save(const std::vector<std::string>& prefs, int frames, std::string& error) const;

 private:
  Json Step(int frame) const { return Json{{"frame", frame}}; }
  void AddPointer(int frame, const char* device, const char* phase, const char* idKey, int id, float x, float y);

  std::filesystem::path file_;
  float scaleX_ = 1, scaleY_ = 1;
  Json steps_ = Json::array();
  std::vector<std::string> log_;
};

}  // namespace wisp
