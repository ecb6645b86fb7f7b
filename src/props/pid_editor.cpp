/*
 * Connects text inputs and labels to a live PID controller. Start fills the inputs once, Update
 * refreshes the labels every frame, and the Update… methods take edited text through Apply and
 * Parse into the controller's own fields. The controller is looked up through pid() on each use,
 * so nothing here holds a copy of the gains, and a missing source turns the calls into no-ops.
 */
#include "props/pid_editor.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/reflect/type_registry.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "props/thruster_controller.h"

namespace wisp {

namespace {
std::string Decimal(float v) {
  char buf[32];
  // %g drops trailing zeros and keeps six significant digits: 3 shows as "3", 0.25 as "0.25".
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

std::string TwoDecimals(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

void ShowIfIdle(const Ref<InputField>& input, float value) {
  InputField* field = input.get();
  // A focused field is left alone so that typing is not overwritten. Setting the text without
  // notifying keeps this display from coming back as an edit.
  if (field && !field->isFocused()) field->SetTextWithoutNotify(Decimal(value));
}

void Show(const Ref<Text>& label, float value) {
  if (Text* t = label.get()) t->SetText(TwoDecimals(value));
}
}  // namespace

// Returns a pointer into the source controller itself, so writes through it change the gains that
// controller uses.
PIDController* PIDEditor::pid() const {
  Controller* source = controllerSource.get();
  return source ? &source->GetController() : nullptr;
}

void PIDEditor::Start() {
  PIDController* c = pid();
  if (!c) return;
  ShowIfIdle(proportionalInput, c->proportionalGain);
  ShowIfIdle(integralInput, c->integralGain);
  ShowIfIdle(derivativeInput, c->derivativeGain);
  ShowIfIdle(integralSaturationInput, c->integralSaturation);
  // controllerSource needs no test of its own here: pid() returned non-null only because the
  // source exists.
  ShowIfIdle(powerInput, controllerSource->Power());
}

void PIDEditor::Update() {
  const PIDController* c = pid();
  if (!c) return;
  Show(valueText, c->valueLast);
  Show(errorText, c->errorLast);
  Show(velocityText, c->velocity);
  // Despite the label's name, this is the accumulated integral, not the integralSaturation limit.
  Show(saturationText, c->integrationStored);
}

bool PIDEditor::Parse(const std::string& text, float& into) {
  if (text.empty()) {
    into = 0;
    return true;
  }
  // strtof rather than from_chars: the browser's standard library reads no floats with the latter.
  // A number must fill the whole text; locale-free input is all the tuning panel's fields take.
  if (std::isspace(static_cast<unsigned char>(text.front()))) return false;
  // strtof skips leading white space by itself, which is why the test above rejects " 5"; the end
  // check rejects "5 " and "5x".
  char* end = nullptr;
  // strtof sets errno on a range error but does not clear it, so an old ERANGE would reject a good
  // number.
  errno = 0;
  const float value = std::strtof(text.c_str(), &end);
  // "inf" and "nan" parse as whole texts, so only isfinite keeps them out of the gains.
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value)) return false;
  into = value;
  return true;
}

void PIDEditor::Apply(const Ref<InputField>& input, const std::string& text, float* gain) {
  float value = 0;
  // Parsing comes before both writes, so a rejected text leaves the field and the gain as they
  // were.
  if (!gain || !Parse(text, value)) return;
  if (InputField* field = input.get()) field->SetTextWithoutNotify(text);
  *gain = value;
}

void PIDEditor::UpdateProportional(std::string text) {
  if (PIDController* c = pid()) Apply(proportionalInput, text, &c->proportionalGain);
}
void PIDEditor::UpdateIntegral(std::string text) {
  if (PIDController* c = pid()) Apply(integralInput, text, &c->integralGain);
}
void PIDEditor::UpdateDerivative(std::string text) {
  if (PIDController* c = pid()) Apply(derivativeInput, text, &c->derivativeGain);
}
void PIDEditor::UpdateIntegralSaturation(std::string text) {
  if (PIDController* c = pid()) Apply(integralSaturationInput, text, &c->integralSaturation);
}
void PIDEditor::UpdatePower(std::string text) {
  // The power belongs to the Controller, not to its PIDController, so this goes around pid().
  if (Controller* source = controllerSource.get()) Apply(powerInput, text, &source->power);
}

WISP_COMPONENT(PIDEditor, Component) {
  t.Field("controllerSource", &PIDEditor::controllerSource);
  t.Field("proportionalInput", &PIDEditor::proportionalInput);
  t.Field("integralInput", &PIDEditor::integralInput);
  t.Field("derivativeInput", &PIDEditor::derivativeInput);
  t.Field("integralSaturationInput", &PIDEditor::integralSaturationInput);
  t.Field("powerInput", &PIDEditor::powerInput);
  t.Field("valueText", &PIDEditor::valueText);
  t.Field("errorText", &PIDEditor::errorText);
  t.Field("velocityText", &PIDEditor::velocityText);
  t.Field("saturationText", &PIDEditor::saturationText);
  t.Method("UpdateProportional", &PIDEditor::UpdateProportional);
  t.Method("UpdateIntegral", &PIDEditor::UpdateIntegral);
  t.Method("UpdateDerivative", &PIDEditor::UpdateDerivative);
  t.Method("UpdateIntegralSaturation", &PIDEditor::UpdateIntegralSaturation);
  t.Method("UpdatePower", &PIDEditor::UpdatePower);
}

}  // namespace wisp
