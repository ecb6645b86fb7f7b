/*
 * Reads input scripts and plays them into the input layer. ParseInputScript checks every step up
 * front through ParseStep and sorts them by frame, so the player can walk the list once with a
 * single index and need not check names again. ApplyDue is called once for each frame, in rising
 * order, before that frame runs. Errors in a script's form refuse the whole script, while a press
 * or a text that cannot be carried out during play only logs a warning.
 */
#include "input_script.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/input/input.h"
#include "platform/input/input_feed.h"
#include "platform/log/log.h"
#include "platform/reflect/json.h"
#include "platform/ui/ui.h"

namespace wisp {

namespace {

// Fills the position only when both values are present and numeric; whole and fractional numbers
// are both accepted.
bool ReadXY(const Json& s, InputStep& step, std::string& error, const std::string& where) {
  auto x = s.find("x");
  auto y = s.find("y");
  if (x == s.end() || y == s.end() || !x->is_number() || !y->is_number()) {
    error = where + " needs numbers \"x\" and \"y\" (pixels, origin bottom left)";
    return false;
  }
  step.x = x->get<float>();
  step.y = y->get<float>();
  return true;
}

// Looks for the kinds in a fixed order (press, touch, mouse, key, text) and the first one found
// decides: a step with both "press" and "key" is a press. Fields that the chosen kind does not use
// are mostly left unread.
std::optional<InputStep> ParseStep(const Json& s, size_t index, std::string& error) {
  const std::string where = "step " + std::to_string(index);
  if (!s.is_object()) {
    error = where + " is not an object";
    return std::nullopt;
  }
  InputStep step;
  auto frame = s.find("frame");
  // A fractional number is refused, even 3.0, because JSON holds it as a floating-point value.
  if (frame == s.end() || !frame->is_number_integer() || frame->get<int>() < 0) {
    error = where + " needs a \"frame\" (a whole number from 0)";
    return std::nullopt;
  }
  step.frame = frame->get<int>();
  // Optional; without it the step belongs to finger 0. It is checked before the kind is known, so
  // a wrong type is refused in any step.
  if (auto f = s.find("finger"); f != s.end()) {
    if (!f->is_number_integer()) {
      error = where + ": \"finger\" must be a whole number";
      return std::nullopt;
    }
    step.finger = f->get<int>();
  }
  if (auto p = s.find("press"); p != s.end()) {
    if (!p->is_string()) {
      error = where + ": \"press\" names a button object";
      return std::nullopt;
    }
    step.kind = InputStep::Kind::Press;
    step.name = p->get<std::string>();
    return step;
  }
  if (auto t = s.find("touch"); t != s.end()) {
    // A value that is not a string becomes an empty phase and falls through to the error below.
    const std::string phase = t->is_string() ? t->get<std::string>() : "";
    // An end needs no position, because Apply lifts the finger by its number alone. The comma
    // expression sets the kind first and copies the step into the result afterwards.
    if (phase == "begin") step.kind = InputStep::Kind::TouchBegin;
    else if (phase == "move") step.kind = InputStep::Kind::TouchMove;
    else if (phase == "end") return step.kind = InputStep::Kind::TouchEnd, std::optional<InputStep>(step);
    else {
      error = where + ": \"touch\" must be \"begin\", \"move\" or \"end\"";
      return std::nullopt;
    }
    if (!ReadXY(s, step, error, where)) return std::nullopt;
    return step;
  }
  if (auto m = s.find("mouse"); m != s.end()) {
    const std::string what = m->is_string() ? m->get<std::string>() : "";
    if (auto b = s.find("button"); b != s.end() && b->is_number_integer()) step.button = b->get<int>();
    if (what == "up") {
      step.kind = InputStep::Kind::MouseUp;
      // A release may leave out its position; Apply then uses the place where the mouse is at that
      // moment. Once "x" is given, "y" is required too.
      step.atLastPosition = !s.contains("x");
      if (!step.atLastPosition && !ReadXY(s, step, error, where)) return std::nullopt;
      return step;
    }
    if (what == "down") step.kind = InputStep::Kind::MouseDown;
    else if (what == "move") step.kind = InputStep::Kind::MouseMove;
    else {
      error = where + ": \"mouse\" must be \"down\", \"up\" or \"move\"";
      return std::nullopt;
    }
    if (!ReadXY(s, step, error, where)) return std::nullopt;
    return step;
  }
  if (auto k = s.find("key"); k != s.end()) {
    // Names are checked here so that Apply and ApplyDue can dereference the result of
    // KeyCodeFromName without testing it.
    if (!k->is_string() || !KeyCodeFromName(k->get<std::string>())) {
      error = where + ": unknown key " + k->dump();
      return std::nullopt;
    }
    step.name = k->get<std::string>();
    // Without an "action" the key is tapped: Apply pushes it down and ApplyDue lets it go on its
    // next call.
    const std::string action = s.value("action", "press");
    if (action == "press") step.kind = InputStep::Kind::Key;
    else if (action == "down") step.kind = InputStep::Kind::KeyDown;
    else if (action == "up") step.kind = InputStep::Kind::KeyUp;
    else {
      error = where + ": \"action\" must be \"press\", \"down\" or \"up\"";
      return std::nullopt;
    }
    return step;
  }
  if (auto t = s.find("text"); t != s.end()) {
    if (!t->is_string()) {
      error = where + ": \"text\" must be a string (the text to type)";
      return std::nullopt;
    }
    step.kind = InputStep::Kind::Text;
    step.name = t->get<std::string>();
    return step;
  }
  error = where + " has none of \"press\", \"touch\", \"mouse\", \"key\", \"text\"";
  return std::nullopt;
}

}  // namespace

std::optional<InputScript> ParseInputScript(const std::string& text, std::string& error) {
  Json doc;
  try {
    // The last two arguments make a syntax error throw and let scripts contain comments.
    doc = Json::parse(text, nullptr, true, true);
  } catch (const Json::parse_error& e) {
    error = std::string("not valid JSON (") + e.what() + ")";
    return std::nullopt;
  }
  // find is meant for objects, so any other document, such as a bare array, is sent straight to
  // the "no steps" error.
  auto steps = doc.is_object() ? doc.find("steps") : doc.end();
  if (steps == doc.end() || !steps->is_array()) {
    error = "an input script is {\"steps\": [...]}";
    return std::nullopt;
  }
  InputScript script;
  for (size_t i = 0; i < steps->size(); ++i) {
    auto step = ParseStep((*steps)[i], i, error);
    // One bad step refuses the whole script; `error` already names it by its index, counted from
    // 0.
    if (!step) return std::nullopt;
    script.steps.push_back(*step);
  }
  // Steps may be written in any order, but ApplyDue stops at the first one that is not due yet, so
  // they must be sorted. The sort is stable: for frames 5, 2, 5 the two steps at 5 keep their
  // order, so a down written before an up stays before it.
  std::stable_sort(script.steps.begin(), script.steps.end(),
                   [](const InputStep& a, const InputStep& b) { return a.frame < b.frame; });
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
  // Puts the file name in front of the parser's message, which knows only the text.
  if (!script) error = file.string() + ": " + error;
  return script;
}

void InputScriptPlayer::ApplyDue(int frame) {
  // Lets go of the keys tapped in the previous call before applying new steps. A key tapped at
  // frame 10 goes up at 11, and a second tap at 11 is then a fresh press, not a key still held.
  for (const std::string& key : keysToRelease_) InputFeed::KeyUp(*KeyCodeFromName(key));
  keysToRelease_.clear();
  while (next_ < script_.steps.size() && script_.steps[next_].frame <= frame) Apply(script_.steps[next_++]);
}

void InputScriptPlayer::Apply(const InputStep& s) {
  using K = InputStep::Kind;
  switch (s.kind) {
    case K::Press: {
      // A press goes to the UI by the button's name, with no pointer position involved. A button
      // that cannot be pressed logs the reason and the replay goes on.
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
    case K::KeyDown: InputFeed::KeyDown(*KeyCodeFromName(s.name)); break;
    case K::KeyUp: InputFeed::KeyUp(*KeyCodeFromName(s.name)); break;
    case K::Key:
      InputFeed::KeyDown(*KeyCodeFromName(s.name));
      // Not released here: down and up in the same frame would leave no frame in which the key is
      // held.
      keysToRelease_.push_back(s.name);
      break;
    case K::Text:
      // Typed text needs a field being edited, so an earlier step has to put one in focus.
      if (UI::focusedInputField())
        InputFeed::TextInput(s.name);
      else
        Log::Warning("input script: cannot type \"" + s.name + "\": no input field is being edited");
      break;
  }
}

}  // namespace wisp
