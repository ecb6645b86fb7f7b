// The house-building interface shown in the housing mode.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class HouseViewManager;

class HousingUIManager : public Component {
 public:
  void SetView(HouseViewManager* view);
  HouseViewManager* view() const { return view_.get(); }

 private:
  Ref<HouseViewManager> view_;
};

}  // namespace wisp
