// What the game manager asks of the housing screen, which lives above core: the screen registers
// itself as SubsystemHook<HousingHooks> when it wakes (the game manager wakes it by showing its
// object in the housing mode) and unregisters when it goes.
#pragma once

namespace wisp {

class LevelView;

struct HousingHooks {
  // The level of the housing mode has been built; `level` is null when none could be built.
  // A level root that is no house gives the screen no house.
  virtual void EnterHouse(LevelView* level) = 0;

 protected:
  ~HousingHooks() = default;
};

}  // namespace wisp
