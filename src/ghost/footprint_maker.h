// Leaves footprints under a skin's feet: the walking animations call its entry points at the
// moments a foot touches the ground. Each print is a copy of footprintPrefab at the foot's world
// position, turned to face the maker's forward direction with world up kept.
#pragma once

#include <vector>

#include "platform/reflect/codec.h"
#include "platform/scene/component.h"

namespace wisp {

class FootprintMaker : public Component {
 public:
  std::vector<Ref<Object>> feet;  // foot points; the rear feet are numbers 2 and 3
  TemplateRef footprintPrefab;
  bool canMakePrints = true;

  void DisablePrints(bool disable);
  void MakeRearFootprints();
  void MakeFrontFootprint(int foot);
  void MakeOnePrint(int foot);

 private:
  void PrintAt(int foot);
};

}  // namespace wisp
