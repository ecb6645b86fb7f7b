// The win and lose screens shown when a level ends.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class ResultsManager : public Component {
 public:
  virtual void ShowResultsScreen(bool win);
};

}  // namespace wisp
