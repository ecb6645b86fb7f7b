/*
 * Turns an animator controller's JSON into an AnimatorController whose states, clips and
 * parameters are resolved and type-checked. Parse runs a ControllerReader over the document; the
 * reader writes straight into the controller, adds a message for a problem it reports, and drops
 * or defaults the part concerned so the rest stays usable. Reading order matters: clips come
 * before the states that point at them, and states before the default state and transitions, which
 * store state indices. Load, CheckFile and ClearCache all go through one shared ParsedFiles object
 * that has Parse as its parser.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>
#include <map>

#include "platform/anim/parsed_files.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

namespace {

// A function-local static is built on the first call, so it does not depend on the initialization
// order of other source files.
ParsedFiles<AnimatorController>& ControllerFiles() {
  static ParsedFiles<AnimatorController> files("Animators", "animator controller", &AnimatorController::Parse);
  return files;
}

// Asks whether at least one registered component type has the method, not whether the animator's
// own object carries that component. The answer depends on what is registered when the controller
// is parsed.
bool IsComponentEntryPoint(std::string_view name) {
  for (const auto& [typeName, type] : TypeRegistry::Get().all())
    if (type->kind == TypeInfo::Kind::Component && type->FindMethod(name)) return true;
  return false;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

const char* AnimatorParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return "?";
}

// Reads one controller document, collecting a message per problem.
class ControllerReader {
 public:
  // Keeps references only, so the controller, the source name and the error list must outlive the
  // reader.
  ControllerReader(AnimatorController& out, const std::string& source, std::vector<std::string>& errors)
      : c_(out), source_(source), errors_(errors) {}

  void Read(const Json& doc) {
    if (!doc.is_object()) {
      Error("", "a controller must be an object with \"states\"");
      return;
    }
    CheckKeys(doc, {"parameters", "defaultState", "states", "transitions", "clips"}, "");
    // Authored parameters go in before any transition is read, so their types are the ones
    // DeclareParameter checks conditions against.
    if (auto p = doc.find("parameters"); p != doc.end()) ReadParameters(*p);
    // Must precede the states: ReadStateClip looks clip names up in c_.clips_ and reports an error
    // while it is null.
    if (auto c = doc.find("clips"); c != doc.end()) ReadClips(*c);
    if (auto s = doc.find("states"); s != doc.end() && s->is_array()) {
      for (const Json& state : *s) ReadState(state);
    } else {
      // Reading goes on without states, so a default state or transitions in the same document are
      // still checked and reported.
      Error("", "needs a list of \"states\"");
    }
    ReadDefaultState(doc);
    if (auto t = doc.find("transitions"); t != doc.end()) {
      if (!t->is_array()) {
        Error("", "\"transitions\" must be a list");
      } else {
        int index = 0;
        // Numbers transitions from 1 in authored order, counting the dropped ones too, so a
        // message's number matches the position in the list.
        for (const Json& transition : *t) ReadTransition(transition, ++index);
      }
    }
  }

 private:
  // Builds "source: where: message", leaving out the middle part when where is empty. With source
  // "Person" and a repeated state this gives: Person: state "Idle": is defined twice.
  void Error(const std::string& where, const std::string& message) {
    errors_.push_back(source_ + ": " + (where.empty() ? "" : where + ": ") + message);
  }

  // An unknown key is only reported; the caller still uses the object it was found in. The key
  // "comment" is accepted in every object checked here.
  void CheckKeys(const Json& o, std::initializer_list<std::string_view> known, const std::string& where) {
    for (const auto& [key, value] : o.items()) {
      if (key == "comment") continue;
      if (std::find(known.begin(), known.end(), key) == known.end())
        Error(where, "unknown key " + Quoted(key));
    }
  }

  void ReadParameters(const Json& p) {
    if (!p.is_object()) {
      Error("", "\"parameters\" must be an object of names and defaults");
      return;
    }
    for (const auto& [name, value] : p.items()) {
      AnimatorParameterDef def{name};
      if (value.is_boolean()) {
        def.type = AnimatorParameterType::Bool;
        def.defaultValue = value.get<bool>() ? 1.0f : 0.0f;
      } else if (value.is_number_integer()) {
        def.type = AnimatorParameterType::Int;
        def.defaultValue = value.get<float>();
      } else if (value.is_number()) {
        def.type = AnimatorParameterType::Float;
        def.defaultValue = value.get<float>();
      } else if (value == "trigger") {
        def.type = AnimatorParameterType::Trigger;
      } else {
        Error("parameter " + Quoted(name), "the default must be true/false, a number or \"trigger\"");
        // The refused entry leaves no parameter behind, so a later condition can still declare
        // that name with its own type.
        continue;
      }
      c_.parameters_.push_back(def);
    }
  }

  // A clip file's path under Animations/, or the clips themselves in the file's form.
  void ReadClips(const Json& c) {
    if (c.is_object()) {
      // Inline clips report into the same error list as the controller, under the same source
      // name.
      c_.clips_ = AnimationClipSet::Parse(c, source_, errors_);
      return;
    }
    if (!c.is_string()) return Error("", "\"clips\" must name a clip file under Animations/");
    // Load is not given the error list, so a clip file that cannot be had shows up here as the
    // single message below.
    c_.clips_ = AnimationClipSet::Load(c.get<std::string>());
    if (!c_.clips_) Error("", "clip file " + Quoted(c.get<std::string>()) + " cannot be read");
  }

  // On an error the state keeps a null clip and its default duration, and ReadState still adds it.
  // The clip is a plain pointer into the clip set, which stays valid because the controller shares
  // ownership of that set through clips_.
  void ReadStateClip(const Json& c, const std::string& where, AnimatorStateDef& state) {
    if (!c.is_string()) return Error(where, "\"clip\" must name a clip");
    if (!c_.clips_) return Error(where, "plays clip " + Quoted(c.get<std::string>()) + " but the controller names no \"clips\" file");
    state.clip = c_.clips_->Find(c.get<std::string>());
    if (!state.clip) return Error(where, "plays clip " + Quoted(c.get<std::string>()) + ", which the clip file does not have");
    state.duration = state.clip->length;
  }

  void ReadState(const Json& s) {
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
      Error("", "each state needs a \"name\"");
      return;
    }
    AnimatorStateDef state;
    state.name = s["name"].get<std::string>();
    const std::string where = "state " + Quoted(state.name);
    // The first definition of a name wins, so a name stands for a single index.
    if (c_.FindState(state.name) >= 0) {
      Error(where, "is defined twice");
      return;
    }
    CheckKeys(s, {"name", "duration", "loop", "speed", "events", "clip"}, where);
    // Read before "duration" so that an authored duration overrides the clip's length. With a clip
    // of 1.2 seconds, "duration": 2 gives 2, while a refused -1 leaves 1.2.
    if (auto c = s.find("clip"); c != s.end()) ReadStateClip(*c, where, state);
    if (auto d = s.find("duration"); d != s.end()) {
      // Zero is refused because playback divides by the duration, as the cross-fade in ApplyPose
      // does. A speed of 0 is allowed, being only a multiplier.
      if (d->is_number() && d->get<float>() > 0) state.duration = d->get<float>();
      else Error(where, "\"duration\" must be a number of seconds more than 0");
    }
    if (auto l = s.find("loop"); l != s.end()) {
      if (l->is_boolean()) state.loop = l->get<bool>();
      else Error(where, "\"loop\" must be true or false");
    }
    if (auto sp = s.find("speed"); sp != s.end()) {
      if (sp->is_number() && sp->get<float>() >= 0) state.speed = sp->get<float>();
      else Error(where, "\"speed\" must be a number, 0 or more");
    }
    if (auto e = s.find("events"); e != s.end()) {
      if (!e->is_array()) Error(where, "\"events\" must be a list");
      else
        for (const Json& ev : *e) ReadEvent(ev, state);
    }
    // Events are kept in time order, and the stable sort leaves those at equal times as authored:
    // A at 0.5, B at 0.2 and C at 0.5 become B, A, C.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimationEventDef& a, const AnimationEventDef& b) { return a.time < b.time; });
    // The position in this vector is the state's index. Transitions and the default state store
    // it, so states must not be reordered or removed afterwards.
    c_.states_.push_back(std::move(state));
  }

  // Adds an event only when its function, time and argument all pass; otherwise the event is
  // dropped and the state stays. An event without "time" fires at 0, the start of the state.
  void ReadEvent(const Json& e, AnimatorStateDef& state) {
    const std::string where = "state " + Quoted(state.name);
    if (!e.is_object() || !e.contains("function") || !e["function"].is_string()) {
      Error(where, "each event needs a \"function\"");
      return;
    }
    AnimationEventDef ev;
    ev.function = e["function"].get<std::string>();
    const std::string at = where + ", event " + Quoted(ev.function);
    CheckKeys(e, {"time", "function", "arg"}, at);
    if (auto t = e.find("time"); t != e.end()) {
      if (t->is_number() && t->get<float>() >= 0 && t->get<float>() <= 1) ev.time = t->get<float>();
      else {
        Error(at, "\"time\" must be a normalized time from 0 to 1");
        return;
      }
    }
    if (auto a = e.find("arg"); a != e.end()) {
      // Objects and arrays are refused. An explicit null passes and equals leaving "arg" out.
      if (!a->is_null() && !a->is_boolean() && !a->is_number() && !a->is_string()) {
        Error(at, "\"arg\" must be a bool, a number or a string");
        return;
      }
      ev.arg = *a;
    }
    if (!IsComponentEntryPoint(ev.function)) {
      Error(at, "no component has an entry point " + Quoted(ev.function));
      return;
    }
    state.events.push_back(std::move(ev));
  }

  void ReadDefaultState(const Json& doc) {
    // Sets the fallback first: state 0, or -1 when there are no states. A "defaultState" that
    // names no known state is reported and leaves this value in place.
    c_.defaultState_ = c_.states_.empty() ? -1 : 0;
    auto d = doc.find("defaultState");
    if (d == doc.end()) return;
    const int index = d->is_string() ? c_.FindState(d->get<std::string>()) : -1;
    if (index < 0) Error("", "\"defaultState\" names no state");
    else c_.defaultState_ = index;
  }

  // Returns a state index, -1 for any state, or -2 once an error has been reported. The -2 is for
  // the caller only and must not be stored in a transition.
  int StateIndex(const Json& t, const char* key, const std::string& where, bool allowAny) {
    auto v = t.find(key);
    if (v == t.end() || !v->is_string()) {
      Error(where, std::string("needs \"") + key + "\"");
      return -2;
    }
    const std::string name = v->get<std::string>();
    // Checked before the name lookup, so in "from" the star always means any state. For "to",
    // allowAny is false and "*" is looked up like an ordinary name.
    if (allowAny && name == "*") return -1;
    const int index = c_.FindState(name);
    if (index < 0) Error(where, std::string("\"") + key + "\" names no state: " + Quoted(name));
    return index < 0 ? -2 : index;
  }

  void ReadTransition(const Json& t, int index) {
    std::string where = "transition " + std::to_string(index);
    if (!t.is_object()) {
      Error(where, "must be an object with \"from\" and \"to\"");
      return;
    }
    // Adds the state names to the label when both are strings, as in "transition 3 (Idle ->
    // Walk)".
    if (t.contains("from") && t.contains("to") && t["from"].is_string() && t["to"].is_string())
      where += " (" + t["from"].get<std::string>() + " -> " + t["to"].get<std::string>() + ")";
    CheckKeys(t, {"from", "to", "when", "exitTime", "canTransitionToSelf", "duration"}, where);
    AnimatorTransitionDef def;
    def.from = StateIndex(t, "from", where, true);
    def.to = StateIndex(t, "to", where, false);
    // Tested after both lookups, so a transition with two bad ends reports both in one pass.
    if (def.from == -2 || def.to == -2) return;
    if (auto e = t.find("exitTime"); e != t.end()) {
      // Has no upper limit, unlike an event's time: a looping state's normalized time runs past 1,
      // so an exit time of 2.5 can be reached. A bad value drops the whole transition, which could
      // otherwise fire without the wait.
      if (!e->is_number() || e->get<float>() < 0) {
        Error(where, "\"exitTime\" must be a normalized time, 0 or more");
        return;
      }
      def.exitTime = e->get<float>();
    }
    if (auto s = t.find("canTransitionToSelf"); s != t.end() && s->is_boolean())
      def.canTransitionToSelf = s->get<bool>();
    if (auto d = t.find("duration"); d != t.end()) {
      // A bad duration costs only the authored fade; the transition stays with the default one.
      // With 0, BeginCrossFade starts no fade.
      if (d->is_number() && d->get<float>() >= 0) def.duration = d->get<float>();
      else Error(where, "\"duration\" must be the cross-fade in seconds, 0 or more");
    }
    if (auto w = t.find("when"); w != t.end()) {
      if (!w->is_array()) {
        Error(where, "\"when\" must be a list of conditions");
        return;
      }
      for (const Json& c : *w) {
        AnimatorCondition cond;
        // One bad condition drops the whole transition, because omitting just that condition would
        // let it fire too easily. Parameters declared by its earlier conditions remain in the
        // controller.
        if (!ReadCondition(c, cond, where)) return;
        def.conditions.push_back(std::move(cond));
      }
    }
    // Without either, nothing would hold the transition back. The test is for an absent exit time,
    // so an authored 0 passes; an empty "when" list counts as no condition.
    if (def.conditions.empty() && !def.exitTime) {
      Error(where, "needs a condition or an exit time");
      return;
    }
    c_.transitions_.push_back(std::move(def));
  }

  bool ReadCondition(const Json& c, AnimatorCondition& out, const std::string& where) {
    static constexpr struct {
      const char* key;
      AnimatorParameterType type;
    } kKinds[] = {{"trigger", AnimatorParameterType::Trigger},
                  {"bool", AnimatorParameterType::Bool},
                  {"float", AnimatorParameterType::Float},
                  {"int", AnimatorParameterType::Int}};
    if (!c.is_object()) {
      Error(where, "a condition must be an object such as {\"bool\": \"IsWalking\", \"equals\": true}");
      return false;
    }
    bool found = false;
    // Goes through the whole table, so with several kinds present the last in table order wins.
    // For {"trigger": "Jump", "int": "Variant", "equals": 2} the condition is an int one, and
    // ReadComparison then reports "trigger" as an unknown key.
    for (const auto& k : kKinds) {
      if (auto p = c.find(k.key); p != c.end() && p->is_string()) {
        out.parameter = p->get<std::string>();
        out.type = k.type;
        found = true;
      }
    }
    if (!found) {
      Error(where, "a condition needs \"trigger\", \"bool\", \"float\" or \"int\" with a parameter name");
      return false;
    }
    // The comparison is read first, so a condition refused there declares no parameter.
    return ReadComparison(c, out, where) && DeclareParameter(out, where);
  }

  bool ReadComparison(const Json& c, AnimatorCondition& out, const std::string& where) {
    const std::string at = where + ", condition on " + Quoted(out.parameter);
    auto has = [&](const char* key) { return c.contains(key); };
    switch (out.type) {
      case AnimatorParameterType::Trigger:
        CheckKeys(c, {"trigger"}, at);
        out.mode = AnimatorConditionMode::Trigger;
        return true;
      case AnimatorParameterType::Bool:
        CheckKeys(c, {"bool", "equals"}, at);
        if (!has("equals") || !c["equals"].is_boolean()) {
          Error(at, "a bool condition needs \"equals\": true or false");
          return false;
        }
        out.mode = AnimatorConditionMode::Equals;
        // Uses the same 1 and 0 as ReadParameters, so bools compare as plain numbers.
        out.threshold = c["equals"].get<bool>() ? 1.0f : 0.0f;
        return true;
      case AnimatorParameterType::Float:
        CheckKeys(c, {"float", "greater", "less"}, at);
        // Floats are offered no equality test, unlike ints below.
        return ReadThreshold(c, out, at, {{"greater", AnimatorConditionMode::Greater},
                                          {"less", AnimatorConditionMode::Less}});
      case AnimatorParameterType::Int:
        CheckKeys(c, {"int", "equals", "notEquals", "greater", "less"}, at);
        return ReadThreshold(c, out, at, {{"equals", AnimatorConditionMode::Equals},
                                          {"notEquals", AnimatorConditionMode::NotEquals},
                                          {"greater", AnimatorConditionMode::Greater},
                                          {"less", AnimatorConditionMode::Less}});
    }
    return false;
  }

  // Requires exactly one of the offered comparison keys. For {"float": "Speed", "greater": 1,
  // "less": 3} the count is 2 and the condition is refused; a range takes two conditions in the
  // "when" list.
  bool ReadThreshold(const Json& c, AnimatorCondition& out, const std::string& at,
                     std::initializer_list<std::pair<const char*, AnimatorConditionMode>> modes) {
    int count = 0;
    for (const auto& [key, mode] : modes) {
      auto v = c.find(key);
      if (v == c.end()) continue;
      const bool integral = out.type == AnimatorParameterType::Int;
      // An int parameter accepts 2 but not 2.0, while a float parameter accepts both.
      if (!(integral ? v->is_number_integer() : v->is_number())) {
        Error(at, std::string("\"") + key + "\" must be " + (integral ? "an integer" : "a number"));
        return false;
      }
      out.mode = mode;
      out.threshold = v->get<float>();
      ++count;
    }
    if (count != 1) {
      std::string names;
      for (const auto& [key, mode] : modes) names += std::string(names.empty() ? "" : ", ") + "\"" + key + "\"";
      Error(at, "needs exactly one of " + names);
      return false;
    }
    return true;
  }

  // The first declaration fixes a parameter's type, whether it came from "parameters" or an
  // earlier condition. With "Speed": 1 authored, Speed is an int, and a condition {"float":
  // "Speed", "greater": 2.5} is refused as a type mismatch.
  bool DeclareParameter(const AnimatorCondition& c, const std::string& where) {
    if (const AnimatorParameterDef* p = c_.FindParameter(c.parameter)) {
      if (p->type == c.type) return true;
      Error(where, "parameter " + Quoted(c.parameter) + " is a " + AnimatorParameterTypeName(p->type) +
                       ", not a " + AnimatorParameterTypeName(c.type));
      return false;
    }
    // A parameter known only from conditions starts at 0, which is false for a bool.
    c_.parameters_.push_back({c.parameter, c.type, 0});
    return true;
  }

  AnimatorController& c_;
  const std::string& source_;
  std::vector<std::string>& errors_;
};

// Also used while the states are still being read, when it sees only those added so far; that is
// how ReadState detects duplicates.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// The pointer refers into the parameter vector, so adding a parameter can invalidate it.
const AnimatorParameterDef* AnimatorController::FindParameter(std::string_view name) const {
  for (const AnimatorParameterDef& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

// Never returns null. A document that is not an object gives an empty controller with default
// state -1 and one message, so callers must look at errors to learn of problems.
std::shared_ptr<AnimatorController> AnimatorController::Parse(const Json& json, const std::string& source,
                                                              std::vector<std::string>& errors) {
  auto controller = std::make_shared<AnimatorController>();
  controller->source_ = source;
  ControllerReader(*controller, source, errors).Read(json);
  return controller;
}

std::vector<std::string> AnimatorController::CheckFile(const std::filesystem::path& file) {
  return ControllerFiles().Check(file);
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
  return ControllerFiles().Load(path);
}

// Controllers already handed out stay alive for their holders, since ownership is shared.
void AnimatorController::ClearCache() { ControllerFiles().Clear(); }

}  // namespace wisp
