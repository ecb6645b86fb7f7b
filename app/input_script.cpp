#include "input_script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/device/network.h"
#include "platform/input/input.h"
#include "platform/input/input_feed.h"
#include "platform/log/log.h"
#include "platform/reflect/json_reader.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui.h"

namespace wisp {

namespace {

constexpr int kMaxButton = 2;  // left, right, middle

// Reads the fields of one step; the first field that is wrong becomes the error, naming the step
// and the field. Whole numbers are read at full width first, so no value can wrap.
class StepFields {
 public:
  StepFields(const Json& step, size_t index, std::string& error)
      : step_(step), where_("step " + std::to_string(index)), error_(error) {}

  const Json* Find(const char* key) const {
    auto it = step_.find(key);
    return it == step_.end() ? nullptr : &*it;
  }
  bool Fail(const std::string& message) {
    error_ = where_ + ": " + message;
    return false;
  }
  // An optional whole number in [low, high]; `out` keeps its value when the field is absent.
  bool WholeNumber(const char* key, int low, int high, int& out) {
    const Json* v = Find(key);
    if (!v) return true;
    const bool inRange = v->is_number_integer() &&
                         (v->is_number_unsigned() ? v->get<uint64_t>() <= static_cast<uint64_t>(high)
                                                  : v->get<int64_t>() >= low && v->get<int64_t>() <= high);
    if (!inRange)
      return Fail("\"" + std::string(key) + "\" must be a whole number from " + std::to_string(low) + " to " +
                  std::to_string(high) + ", not " + v->dump());
    out = static_cast<int>(v->get<int64_t>());
    return true;
  }
  // An optional string; `out` keeps its value when the field is absent.
  bool Text(const char* key, std::string& out) {
    const Json* v = Find(key);
    if (!v) return true;
    if (!v->is_string()) return Fail("\"" + std::string(key) + "\" must be a string, not " + v->dump());
    out = v->get<std::string>();
    return true;
  }
  // Both "x" and "y", pixels from the bottom left.
  bool Position(InputStep& step) {
    const Json* x = Find("x");
    const Json* y = Find("y");
    auto pixel = [](const Json* v) {
      return v && v->is_number() && std::abs(v->get<double>()) <= std::numeric_limits<float>::max();
    };
    if (!pixel(x) || !pixel(y)) return Fail("needs numbers \"x\" and \"y\" (pixels, origin bottom left)");
    step.x = x->get<float>();
    step.y = y->get<float>();
    return true;
  }

 private:
  const Json& step_;
  std::string where_;
  std::string& error_;
};

bool ParseTouch(StepFields& f, const std::string& phase, InputStep& step) {
  if (phase == "end") {
    step.kind = InputStep::Kind::TouchEnd;
    return true;
  }
  if (phase == "begin") step.kind = InputStep::Kind::TouchBegin;
  else if (phase == "move") step.kind = InputStep::Kind::TouchMove;
  else return f.Fail("\"touch\" must be \"begin\", \"move\" or \"end\"");
  return f.Position(step);
}

bool ParseMouse(StepFields& f, const std::string& what, InputStep& step) {
  if (!f.WholeNumber("button", 0, kMaxButton, step.button)) return false;
  if (what == "up") {
    step.kind = InputStep::Kind::MouseUp;
    step.atLastPosition = !f.Find("x") && !f.Find("y");
    return step.atLastPosition || f.Position(step);
  }
  if (what == "down") step.kind = InputStep::Kind::MouseDown;
  else if (what == "move") step.kind = InputStep::Kind::MouseMove;
  else return f.Fail("\"mouse\" must be \"down\", \"up\" or \"move\"");
  return f.Position(step);
}

bool ParseKey(StepFields& f, InputStep& step) {
  if (!f.Text("key", step.name)) return false;
  if (!KeyCodeFromName(step.name)) return f.Fail("unknown key " + f.Find("key")->dump());
  std::string action = "press";
  if (!f.Text("action", action)) return false;
  if (action == "press") step.kind = InputStep::Kind::Key;
  else if (action == "down") step.kind = InputStep::Kind::KeyDown;
  else if (action == "up") step.kind = InputStep::Kind::KeyUp;
  else return f.Fail("\"action\" must be \"press\", \"down\" or \"up\"");
  return true;
}

std::optional<InputStep> ParseStep(const Json& s, size_t index, std::string& error) {
  if (!s.is_object()) {
    error = "step " + std::to_string(index) + " is not an object";
    return std::nullopt;
  }
  StepFields f(s, index, error);
  InputStep step;
  if (!f.Find("frame")) {
    f.Fail("needs a \"frame\" (a whole number from 0)");
    return std::nullopt;
  }
  const int kMaxInt = std::numeric_limits<int>::max();
  if (!f.WholeNumber("frame", 0, kMaxInt, step.frame) || !f.WholeNumber("finger", 0, kMaxInt, step.finger))
    return std::nullopt;
  bool ok = false;
  std::string kind;
  if (f.Find("press")) {
    step.kind = InputStep::Kind::Press;
    ok = f.Text("press", step.name);
  } else if (f.Find("touch")) {
    ok = f.Text("touch", kind) && ParseTouch(f, kind, step);
  } else if (f.Find("mouse")) {
    ok = f.Text("mouse", kind) && ParseMouse(f, kind, step);
  } else if (f.Find("key")) {
    ok = ParseKey(f, step);
  } else if (const Json* text = f.Find("text")) {
    step.kind = InputStep::Kind::Text;
    ok = text->is_string() ? f.Text("text", step.name) : f.Fail("\"text\" must be a string (the text to type)");
  } else if (f.Find("network")) {
    step.kind = InputStep::Kind::Network;
    ok = f.Text("network", kind);
    if (ok && kind != "on" && kind != "off") ok = f.Fail("\"network\" must be \"on\" or \"off\"");
    step.networkOn = kind == "on";
  } else {
    error = "step " + std::to_string(index) + " has none of \"press\", \"touch\", \"mouse\", \"key\", \"text\", \"network\"";
  }
  if (!ok) return std::nullopt;
  return step;
}

bool ReadLines(const Json& list, std::vector<std::string>& out) {
  if (!list.is_array()) return false;
  for (const Json& line : list) {
    if (!line.is_string()) return false;
    out.push_back(line.get<std::string>());
  }
  return true;
}

// The recording's own frame count and what it expects a replay to log and store.
bool ParseRecording(const Json& doc, InputScript& script, std::string& error) {
  if (auto f = doc.find("frames"); f != doc.end()) {
    if (!f->is_number_integer() || f->get<int>() < 0) {
      error = "\"frames\" must be a whole number from 0";
      return false;
    }
    script.frames = f->get<int>();
  }
  if (auto e = doc.find("expect"); e != doc.end()) {
    InputScriptExpect expect;
    const bool ok = e->is_object() && ReadLines(e->value("log", Json::array()), expect.log) &&
                    ReadLines(e->value("prefs", Json::array()), expect.prefs);
    if (!ok) {
      error = "\"expect\" is {\"log\": [lines], \"prefs\": [\"key=value\" lines]}";
      return false;
    }
    script.expect = std::move(expect);
  }
  return true;
}

}  // namespace

std::optional<InputScript> ParseInputScript(const std::string& text, std::string& error) {
  std::string why;
  std::optional<Json> doc = ParseJson(text, JsonComments::Allowed, why);
  if (!doc) {
    error = why;
    return std::nullopt;
  }
  auto steps = doc->is_object() ? doc->find("steps") : doc->end();
  if (steps == doc->end() || !steps->is_array()) {
    error = "an input script is {\"steps\": [...]}";
    return std::nullopt;
  }
  InputScript script;
  for (size_t i = 0; i < steps->size(); ++i) {
    auto step = ParseStep((*steps)[i], i, error);
    if (!step) return std::nullopt;
    script.steps.push_back(*step);
  }
  std::stable_sort(script.steps.begin(), script.steps.end(),
                   [](const InputStep& a, const InputStep& b) { return a.frame < b.frame; });
  if (!ParseRecording(*doc, script, error)) return std::nullopt;
  return script;
}

std::optional<InputScript> LoadInputScript(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto script = ParseInputScript(text.str(), error);
  if (!script) error = file.string() + ": " + error;
  return script;
}

void InputScriptPlayer::ApplyDue(int frame) {
  for (const std::string& key : keysToRelease_) InputFeed::KeyUp(*KeyCodeFromName(key));
  keysToRelease_.clear();
  while (next_ < script_.steps.size() && script_.steps[next_].frame <= frame) Apply(script_.steps[next_++]);
}

void InputScriptPlayer::Apply(const InputStep& s) {
  using K = InputStep::Kind;
  switch (s.kind) {
    case K::Press: {
      // A scene that came up at the end of the last frame starts at the top of this one: its
      // components subscribe to their buttons in Start, so they start before the press lands.
      SceneManager::Get().RunPendingStarts();
      std::string why;
      if (!UI::PressButton(s.name, &why)) Log::Warning("input script: cannot press \"" + s.name + "\": " + why);
      break;
    }
    case K::TouchBegin: InputFeed::TouchBegin(s.finger, s.x, s.y); break;
    case K::TouchMove: InputFeed::TouchMove(s.finger, s.x, s.y); break;
    case K::TouchEnd: InputFeed::TouchEnd(s.finger); break;
    case K::MouseDown: InputFeed::MouseDown(s.button, s.x, s.y); break;
    case K::MouseUp: {
      const Vec2 at = s.atLastPosition ? Input::mousePosition() : Vec2(s.x, s.y);
      InputFeed::MouseUp(s.button, at.x, at.y);
      break;
    }
    case K::MouseMove: InputFeed::MouseMove(s.x, s.y); break;
    case K::Network: Network::SetOverride(s.networkOn); break;
    case K::KeyDown: InputFeed::KeyDown(*KeyCodeFromName(s.name)); break;
    case K::KeyUp: InputFeed::KeyUp(*KeyCodeFromName(s.name)); break;
    case K::Key:
      InputFeed::KeyDown(*KeyCodeFromName(s.name));
      keysToRelease_.push_back(s.name);
      break;
    case K::Text:
      if (UI::focusedInputField())
        InputFeed::TextInput(s.name);
      else
        Log::Warning("input script: cannot type \"" + s.name + "\": no input field is being edited");
      break;
  }
}

}  // namespace wisp
