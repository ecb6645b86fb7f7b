// The rating prompt as the results screen sees it: asked for after a win past a set level. The
// prompt itself (its panels and the store page) belongs to the services.
#pragma once

#include "platform/scene/component.h"

namespace wisp {

class RatingPrompt : public Component {
 public:
  virtual void ShowRatingScreen() = 0;
};

}  // namespace wisp
