// The ghost's dotted link to the thing it can possess: points a DottedBeam on its own object at
// a target and switches the beam (and its object) on and off.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class DottedBeam;

class ConnectionController : public Component {
 public:
  Ref<DottedBeam> laser;  // the beam on the same object
  bool isEnabled = false;
  Ref<Object> lastTarget;

  void Awake() override;
  // Nothing when the beam already points at `target`.
  void EnableLine(Object* target);
  void StopLine();

 private:
  DottedBeam* Beam();
};

}  // namespace wisp
