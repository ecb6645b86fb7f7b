// A station button of a thruster craft: pressing it sends the craft's axis to station `value`.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class Controller;

class TargetButton : public Component {
 public:
  Ref<Controller> controller;
  int value = 0;  // station index

  void SetValue();
};

}  // namespace wisp
