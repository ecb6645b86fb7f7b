// The tuning panel of a thruster axis: five inputs edit the gains, the integral bound and the
// power live; four labels show the controller's state every frame. An empty input counts as 0,
// one that is not a number changes nothing.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace wisp {

class Controller;
class InputField;
class Text;
struct PIDController;

class PIDEditor : public Component {
 public:
  Ref<Controller> controllerSource;
  Ref<InputField> proportionalInput, integralInput, derivativeInput, integralSaturationInput, powerInput;
  Ref<Text> valueText, errorText, velocityText, saturationText;

  void UpdateProportional(std::string text);
  void UpdateIntegral(std::string text);
  void UpdateDerivative(std::string text);
  void UpdateIntegralSaturation(std::string text);
  void UpdatePower(std::string text);

  void Start() override;
  void Update() override;

 private:
  PIDController* pid() const;
  // Parses `text` into `into`; false when it is not a number.
  static bool Parse(const std::string& text, float& into);
  void Apply(const Ref<InputField>& input, const std::string& text, float* gain);
};

}  // namespace wisp
