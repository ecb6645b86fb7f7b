// The no-connection notice: every checkInterval seconds of real time it asks the device whether
// the network is reachable and shows the notice exactly when it is not. Play goes on either way.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class InternetConManager : public Component {
 public:
  Ref<Object> canvas;        // the notice
  float checkInterval = 2;   // seconds of real time between checks
  float lastCheck = 0;       // seconds since the last check

  void Update() override;
  void CheckInternet();
};

}  // namespace wisp
