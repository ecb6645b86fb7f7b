// The scene's single-instance marker of the publisher services kit, with no behaviour of its
// own: the kit itself is reached through ServicesKit::instance(), which is null when no kit is
// installed, and every caller checks that.
#pragma once

#include "core/singleton.h"

namespace wisp {

class ServicesManager : public Singleton<ServicesManager> {
 public:
  void Awake() override { SetInstance(this); }
};

}  // namespace wisp
