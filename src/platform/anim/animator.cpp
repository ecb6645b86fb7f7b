/*
 * Keeps an animator's parameters and current state, and lets code set values, play a state or
 * change the controller. Setters go through Param, which may create a parameter or refuse a wrong
 * type; getters go through FindParam, which changes nothing. A controller comes from Awake or
 * SetController, and its events are checked against the object's components from Start on.
 */
#include "platform/anim/animator.h"

#include "platform/anim/animation_event_calls.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

namespace {
std::string Describe(const Animator& a) { return "Animator on \"" + a.gameObject().name() + "\""; }
}  // namespace

// Returns null only on a type mismatch, so the setters then leave the value alone. The pointer
// leads into params_.
Animator::Parameter* Animator::Param(const std::string& name, AnimatorParameterType type) {
  auto it = params_.find(name);
  if (it == params_.end()) {
    if (controller_)
      Log::Warning(Describe(*this) + ": parameter \"" + name + "\" does not exist in " + controller_->source());
    // The first use fixes the type: after SetBool creates a name, SetFloat on it is refused. Since
    // the name now exists, the missing-parameter warning is not repeated.
    it = params_.emplace(name, Parameter{type, 0}).first;
  }
  if (it->second.type != type) {
    Log::Warning(Describe(*this) + ": parameter \"" + name + "\" is a " +
                 AnimatorParameterTypeName(it->second.type) + ", not a " + AnimatorParameterTypeName(type));
    return nullptr;
  }
  return &it->second;
}

// A missing name and a wrong type look the same to the getters, which then return false or 0
// without a warning.
const Animator::Parameter* Animator::FindParam(std::string_view name, AnimatorParameterType type) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second.type == type ? &it->second : nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (Parameter* p = Param(name, AnimatorParameterType::Bool)) p->value = value ? 1.0f : 0.0f;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (Parameter* p = Param(name, AnimatorParameterType::Float)) p->value = value;
}
void Animator::SetInteger(const std::string& name, int value) {
  // Every type is stored as a float, so whole numbers are exact only up to 16777216 in size.
  if (Parameter* p = Param(name, AnimatorParameterType::Int)) p->value = static_cast<float>(value);
}
void Animator::SetTrigger(const std::string& name) {
  if (Parameter* p = Param(name, AnimatorParameterType::Trigger)) p->value = 1;
}
void Animator::ResetTrigger(const std::string& name) {
  if (Parameter* p = Param(name, AnimatorParameterType::Trigger)) p->value = 0;
}

bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = FindParam(name, AnimatorParameterType::Bool);
  return p && p->value != 0;
}
float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = FindParam(name, AnimatorParameterType::Float);
  return p ? p->value : 0;
}
int Animator::GetInteger(std::string_view name) const {
  const Parameter* p = FindParam(name, AnimatorParameterType::Int);
  return p ? static_cast<int>(p->value) : 0;
}
bool Animator::IsTriggerSet(std::string_view name) const {
  const Parameter* p = FindParam(name, AnimatorParameterType::Trigger);
  return p && p->value != 0;
}

// Declared parameters take their defaults, except those already set in code with the same type
// (a component may set one before the controller is loaded).
void Animator::ResetParameters() {
  if (!controller_) return;
  for (const AnimatorParameterDef& def : controller_->parameters()) {
    auto it = params_.find(def.name);
    // If code set a Bool and the controller declares a Bool, the code's value stays; if it
    // declares a Float, the entry is replaced by the declared default.
    if (it != params_.end() && it->second.type == def.type) continue;
    params_.insert_or_assign(def.name, Parameter{def.type, def.defaultValue});
  }
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  controller_ = std::move(c);
  // State indexes belong to the old controller, so a running fade cannot continue.
  fadeFrom_ = -1;
  // Needs controller_ already replaced, as it reads the new declarations.
  ResetParameters();
  EnterState(controller_ ? controller_->defaultState() : -1, 0);
  // Before Start the check is left to Start, when the object's other components are more likely to
  // be present.
  if (receiversChecked_) CheckEventReceivers();
}

void Animator::EnterState(int index, float normalizedTime) {
  state_ = index;
  normalizedTime_ = normalizedTime;
  // Marks events at time 0 as due, even when the same state is entered again.
  justEntered_ = true;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
  if (!controller_) {
    looseStateName_ = stateName;
    normalizedTime_ = normalizedTime;
    return;
  }
  const int index = controller_->FindState(stateName);
  // An unknown name leaves the current state and any running fade untouched.
  if (index < 0) {
    Log::Warning(Describe(*this) + ": no state \"" + stateName + "\" in " + controller_->source());
    return;
  }
  fadeFrom_ = -1;  // a state played by name shows at once
  EnterState(index, normalizedTime);
}

const std::string& Animator::GetCurrentStateName() const {
  if (controller_ && state_ >= 0) return controller_->states()[state_].name;
  return looseStateName_;
}

void Animator::CheckEventReceivers() {
  // Set even without a controller, so one given later is checked at once by SetController.
  receiversChecked_ = true;
  if (!controller_) return;
  for (const AnimatorStateDef& s : controller_->states())
    for (const AnimationEventDef& e : s.events)
      if (std::string problem = AnimationEventProblem(gameObject(), e); !problem.empty())
        Log::Error(controller_->source() + ": state \"" + s.name + "\", event \"" + e.function + "\": " + problem);
}

void Animator::Awake() {
  // A controller already set by code wins over the authored path.
  if (!controller_ && !controller.empty()) SetController(AnimatorController::Load(controller));
}

void Animator::Start() { CheckEventReceivers(); }

namespace {
// Gives Play a one-argument form for registration, starting the state at time 0.
void PlayState(Animator& a, const std::string& state) { a.Play(state); }
}  // namespace

WISP_COMPONENT(Animator, Component) {
  t.Field("controller", &Animator::controller);
  t.Field("speed", &Animator::speed);
  t.Field("ikPass", &Animator::ikPass);
  t.Field("keepStateOnDisable", &Animator::keepStateOnDisable);
  t.Method("SetTrigger", &Animator::SetTrigger);
  t.Method("ResetTrigger", &Animator::ResetTrigger);
  t.Setter("Play", &PlayState);
}

}  // namespace wisp
