// Hides its object from the second time it starts on: the first start records "ShowOnce_" + ID.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace wisp {

class ShowOnlyOnce : public Component {
 public:
  static constexpr const char* kKeyPrefix = "ShowOnce_";

  std::string ID;

  void Start() override;
};

}  // namespace wisp
