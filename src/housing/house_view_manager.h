// The root of the ghost's house, a level root with the house's furnishable spots and its three
// cameras: the decoration view, the play view following the ghost, and the selection view that
// follows the spot being furnished. The housing screen drives it.
#pragma once

#include <vector>

#include "core/level_view.h"
#include "housing/ui_builder_type.h"

namespace wisp {

class HouseBuilderUI;
class HousingUIManager;
class VirtualCamera;

class HouseViewManager : public LevelView {
 public:
  Ref<VirtualCamera> decoCam;
  Ref<VirtualCamera> playCam;
  Ref<VirtualCamera> selectCam;

  // Run time.
  std::vector<Ref<HouseBuilderUI>> builderUIList;  // every spot, in hierarchy order
  Ref<HousingUIManager> uiManager;

  // Collects and sets up every spot, inactive ones included, hides their buttons and points the
  // play camera at the ghost.
  void GetBuilderList();
  void SetUIBuildersReferences();
  // Decoration camera and the walls-and-floor spots, or the play camera and no spot.
  void SwitchDecorationMode(bool decoMode);
  // Each spot's button is shown exactly when `show` and the spot is of `type`.
  void SetUIBuildersVisibility(bool show, UIBuilderType type);
  void EnableSelectionCamera(bool enable, Object* follow);
  void SetBuildingTypeTab(int index);
};

}  // namespace wisp
