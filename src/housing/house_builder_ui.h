// One furnishable spot of the house (a "builder"): the elements it can show, in browsing order,
// and a floating button that opens the buying panel for it. The spot shows the element whose id
// the preference string "Active_" + buildingTypeName holds; on the first visit that is its first
// default element. The spot's own object carries the button (on a screen canvas of its own, kept
// over the spot's place on screen); its elements live elsewhere in the house, so hiding the spot
// hides only its button.
#pragma once

#include <string>
#include <vector>

#include "housing/ui_builder_type.h"
#include "platform/reflect/event_list.h"
#include "platform/scene/component.h"

namespace wisp {

class BuildingElement;
class Button;
class HouseViewManager;

class HouseBuilderUI : public Component {
 public:
  static constexpr const char* kActivePrefix = "Active_";

  UIBuilderType builderType = UIBuilderType::WallsAndFloor;  // the tab showing the spot's button
  std::string buildingTypeName;                 // the spot's key; its button is named after it
  std::vector<Ref<BuildingElement>> elementList;
  Ref<Object> customCamTrack;                   // what the selection camera follows; empty: the spot
  EventList OnViewItem;                         // an element is shown for inspection
  EventList OnCloseItem;                        // the buying panel closes

  // Run time.
  Ref<Button> selfButton;
  Ref<HouseViewManager> viewManager;

  void SetManagerAndSetup(HouseViewManager* manager);
  void ActivateActiveElement();
  bool IsActiveElement() const;
  BuildingElement* GetActiveElement() const;
  void SetNewActiveElement(std::string id);
  void ResetToActiveElement();
  void OnButtonClick();
  void OpenItemSelector();
  void CloseItemSelector();
  void UpdateEvents();

  // Keeps the floating button over the spot as the camera sees it.
  void LateUpdate() override;

 private:
  std::string ActiveKey() const { return kActivePrefix + buildingTypeName; }
  std::string ActiveID() const;
  BuildingElement* FirstDefault() const;
  int clickListener_ = 0;
};

}  // namespace wisp
