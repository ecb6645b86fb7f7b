// An authored animator controller: the states an animator can be in, the transitions between
// them and the animation events placed in the states. Controllers are content files under
// content/Animators/<path>.json, named by path ("Person" is content/Animators/Person.json):
//
//   {
//     "parameters": {"Speed": 1.0, "Variant": 0, "IsWalking": false, "Jump": "trigger"},
//     "defaultState": "Idle",                      // optional: the first state otherwise
//     "states": [
//       {"name": "Idle", "duration": 2.0, "loop": true},
//       {"name": "Jump", "duration": 0.8, "speed": 1.5,
//        "events": [{"time": 0.5, "function": "OnLanded"}, {"time": 1, "function": "Shout", "arg": "hey"}]}
//     ],
//     "transitions": [
//       {"from": "*", "to": "Jump", "when": [{"trigger": "Jump"}]},
//       {"from": "Idle", "to": "Walk", "when": [{"bool": "IsWalking", "equals": true}]},
//       {"from": "Walk", "to": "Run", "when": [{"float": "Speed", "greater": 2.5}]},
//       {"from": "Idle", "to": "Fidget", "when": [{"int": "Variant", "equals": 2}]},
//       {"from": "Jump", "to": "Idle", "exitTime": 1.0}
//     ]
//   }
//
// States: `duration` in seconds at speed 1 (default 1, must be more than 0), `loop` (default
// false), `speed` (a multiplier, default 1). Events: `time` is a normalized time of the state
// (0 = start, 1 = end); `function` names an entry point of a component on the animator's object
// and `arg` is its bool/int/float/string argument (a method that takes one receives 0, false or
// "" when no arg is given). An event whose function is no registered component's entry point is
// a load error and is dropped.
// Transitions: from a state, or from any state ("*", never into the state it is in unless
// "canTransitionToSelf" is set); any-state transitions are tried first, then the current state's,
// each in authored order; the first whose conditions all hold fires. Conditions: "trigger" (set,
// and consumed when the transition fires), "bool" with "equals", "float" with "greater" or
// "less", "int" with "equals", "notEquals", "greater" or "less". "exitTime" (a normalized time)
// holds once the state has played that far. A transition switches the state at once; the pose
// cross-fades from the old state's clip to the new one's over "duration" seconds (default 0.15).
// Clips: "clips" names a clip file under content/Animations (see animation_clip.h), a glTF
// model by its path under content/ ("Models/Face.glb"), or holds clips in the file's form
// ({"clips": {...}}), and a state's "clip" one of its clips; a state with a clip and no
// "duration" lasts as long as it.
// Parameters used by conditions are declared by them; "parameters" gives others, and defaults
// (true/false: bool, integer: int, number with a point: float, "trigger").
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/reflect/json.h"

namespace wisp {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

struct AnimatorParameterDef {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0;  // bools and ints are stored as their number
};

struct AnimationEventDef {
  float time = 0;        // normalized time of the state, 0..1
  std::string function;  // an entry point of the object's components
  Json arg;              // null, or a bool/int/float/string
};

struct AnimatorStateDef {
  std::string name;
  float duration = 1;  // seconds at speed 1
  bool loop = false;
  float speed = 1;
  std::vector<AnimationEventDef> events;  // sorted by time
  const AnimationClip* clip = nullptr;    // the pose it plays, from the controller's clip file
};

enum class AnimatorConditionMode { Trigger, Equals, NotEquals, Greater, Less };

struct AnimatorCondition {
  std::string parameter;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  AnimatorConditionMode mode = AnimatorConditionMode::Trigger;
  float threshold = 0;  // bools compare as 0/1
};

struct AnimatorTransitionDef {
  int from = -1;  // a state index; -1 means any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  std::optional<float> exitTime;  // normalized time
  bool canTransitionToSelf = false;
  float duration = kDefaultCrossFade;  // seconds the pose takes to blend into the new state's clip

  static constexpr float kDefaultCrossFade = 0.15f;
};

class AnimatorController {
 public:
  // The controller at a path under content/Animators, parsed once and kept; null (with one log
  // line) when it is missing or unreadable. Problems inside a readable file are logged, one line
  // each naming the file, and the rest of the controller is used.
  static std::shared_ptr<const AnimatorController> Load(std::string_view path);
  // Parses a controller; `source` names it in the problems reported.
  static std::shared_ptr<AnimatorController> Parse(const Json& json, const std::string& source,
                                                   std::vector<std::string>& errors);
  // Content checks: the problems of one controller file.
  static std::vector<std::string> CheckFile(const std::filesystem::path& file);
  static void ClearCache();

  const std::string& source() const { return source_; }
  const std::vector<AnimatorStateDef>& states() const { return states_; }
  const std::vector<AnimatorTransitionDef>& transitions() const { return transitions_; }
  const std::vector<AnimatorParameterDef>& parameters() const { return parameters_; }
  // The clips the states play; null when the controller names none.
  const AnimationClipSet* clips() const { return clips_.get(); }
  int defaultState() const { return defaultState_; }  // -1 when there are no states
  int FindState(std::string_view name) const;          // -1 when missing
  const AnimatorParameterDef* FindParameter(std::string_view name) const;

 private:
  friend class ControllerReader;
  std::string source_;
  std::vector<AnimatorStateDef> states_;
  std::vector<AnimatorTransitionDef> transitions_;
  std::vector<AnimatorParameterDef> parameters_;
  std::shared_ptr<const AnimationClipSet> clips_;
  int defaultState_ = -1;
};

const char* AnimatorParameterTypeName(AnimatorParameterType type);

}  // namespace wisp
