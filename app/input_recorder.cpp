/*
 * Turns the input events of a session into JSON steps and writes them out as an input script.
 * Pointer events pass through AddPointer, which scales them to the headless screen by the current
 * drawable size; keys and text are stored as they come. Steps and log lines gather in memory, in
 * call order, until Save puts them in one document.
 */
#include "input_recorder.h"

#include <cmath>

#include "platform/device/screen.h"
#include "platform/store/atomic_file.h"

namespace wisp {

namespace {
constexpr float kHeadlessWidth = 1080;
constexpr float kHeadlessHeight = 1920;
// Keeps one decimal: 123.456 becomes 123.5.
float Round(float v) { return std::round(v * 10.0f) / 10.0f; }
}  // namespace

InputRecorder::InputRecorder(std::filesystem::path file, int drawableWidth, int drawableHeight)
    : file_(std::move(file)) {
  SetDrawableSize(drawableWidth, drawableHeight);
}

// Each axis has its own factor: a drawable 540 wide gives 2, so x = 100 is stored as 200. A size
// of zero would divide by zero, so the factor falls back to 1. Steps already recorded keep their
// old scaling.
void InputRecorder::SetDrawableSize(int width, int height) {
  scaleX_ = width > 0 ? kHeadlessWidth / width : 1;
  scaleY_ = height > 0 ? kHeadlessHeight / height : 1;
}

// `idKey` is null for mouse moves, which belong to no button. The y value is scaled but not
// flipped, so callers pass it counted from the bottom, as input scripts do.
void InputRecorder::AddPointer(int frame, const char* device, const char* phase, const char* idKey, int id,
                               float x, float y) {
  Json step = Step(frame);
  step[device] = phase;
  if (idKey) step[idKey] = id;
  step["x"] = Round(x * scaleX_);
  step["y"] = Round(y * scaleY_);
  steps_.push_back(std::move(step));
}

void InputRecorder::TouchBegin(int frame, int finger, float x, float y) { AddPointer(frame, "touch", "begin", "finger", finger, x, y); }
void InputRecorder::TouchMove(int frame, int finger, float x, float y) { AddPointer(frame, "touch", "move", "finger", finger, x, y); }
void InputRecorder::TouchEnd(int frame, int finger, float x, float y) { AddPointer(frame, "touch", "end", "finger", finger, x, y); }
void InputRecorder::MouseDown(int frame, int button, float x, float y) { AddPointer(frame, "mouse", "down", "button", button, x, y); }
void InputRecorder::MouseUp(int frame, int button, float x, float y) { AddPointer(frame, "mouse", "up", "button", button, x, y); }
void InputRecorder::MouseMove(int frame, float x, float y) { AddPointer(frame, "mouse", "move", nullptr, 0, x, y); }

// Down and up are separate steps, so the replay holds the key for as many frames as the player
// did. The name must be one that KeyCodeFromName knows, or ParseStep refuses the script.
void InputRecorder::Key(int frame, const std::string& keyName, bool down) {
  Json s = Step(frame);
  s["key"] = keyName;
  s["action"] = down ? "down" : "up";
  steps_.push_back(std::move(s));
}

void InputRecorder::Text(int frame, const std::string& utf8) {
  Json s = Step(frame);
  s["text"] = utf8;
  steps_.push_back(std::move(s));
}

// Leaves the recorded steps and log as they are, and sets `error` only when writing fails.
bool InputRecorder::Save(const std::vector<std::string>& prefs, int frames, std::string& error) const {
  Json doc = Json::object();
  doc["comment"] = "Recorded with wisp --record; replay with wisp --headless --input.";
  doc["frames"] = frames;
  doc["steps"] = steps_;
  doc["expect"] = {{"log", log_}, {"prefs", prefs}};
  WriteResult written = WriteFileAtomic(file_, doc.dump(1));
  if (!written) error = written.error;
  return written.ok;
}

}  // namespace wisp
