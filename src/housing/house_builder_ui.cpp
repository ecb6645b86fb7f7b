/*
 * Keeps one spot showing its chosen element and starts the item selection for it.
 * SetManagerAndSetup wires the button, hides the elements and shows the saved one or the first
 * default. A click hides the spot buttons, aims the selection camera and hands over to the buying
 * panel. The panel switches elements on and off itself while browsing, and ResetToActiveElement
 * then brings the spot back to its saved choice.
 */
#include "housing/house_builder_ui.h"

#include "housing/building_element.h"
#include "housing/house_view_manager.h"
#include "housing/housing_ui_manager.h"
#include "platform/camera/camera.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace wisp {

namespace {
void Show(BuildingElement* element, bool visible) {
  if (element) element->gameObject().SetActive(visible);
}
}  // namespace

void HouseBuilderUI::SetManagerAndSetup(HouseViewManager* manager) {
  viewManager = manager;
  selfButton = gameObject().GetComponentInChildren<Button>(/*includeInactive=*/true);
  if (Button* button = selfButton.get()) {
    // Setup can run again for the same spot, so the listener of the earlier run is removed first;
    // otherwise one click would open the selector twice.
    button->onClick.RemoveListener(clickListener_);
    clickListener_ = button->onClick.AddListener([this] { OnButtonClick(); }, this);
  }
  // Everything goes off first, whatever state the elements were in, so that only the active one is
  // left showing.
  for (const Ref<BuildingElement>& element : elementList) Show(element.get(), false);
  ActivateActiveElement();
}

std::string HouseBuilderUI::ActiveID() const { return Prefs::GetString(ActiveKey(), ""); }

BuildingElement* HouseBuilderUI::FirstDefault() const {
  for (const Ref<BuildingElement>& element : elementList)
    if (element && element->isDefault) return element.get();
  return nullptr;
}

void HouseBuilderUI::ActivateActiveElement() {
  // A saved id that matches no element falls through to the default, whose id then replaces it in
  // the store.
  if (IsActiveElement()) {
    if (BuildingElement* active = GetActiveElement()) {
      Show(active, true);
      return;
    }
    Log::Warning("prefs: " + ActiveKey() + " names \"" + ActiveID() + "\", no element of the spot " +
                 gameObject().name() + "; it shows its default instead");
  }
  BuildingElement* first = FirstDefault();
  // Without a default element the spot shows nothing and the store is left as it is.
  if (!first) return;
  Show(first, true);
  // The choice is recorded twice: the element's own flag, which the buying panel reads to pick its
  // buttons, and the spot's id, which decides what is shown here. Both are written so that they
  // agree.
  first->SetIsActive(true);
  SetNewActiveElement(first->elementID);
}

bool HouseBuilderUI::IsActiveElement() const { return !ActiveID().empty(); }

BuildingElement* HouseBuilderUI::GetActiveElement() const {
  const std::string id = ActiveID();
  for (const Ref<BuildingElement>& element : elementList)
    if (element && element->elementID == id) return element.get();
  return nullptr;
}

void HouseBuilderUI::SetNewActiveElement(std::string id) { Prefs::SetString(ActiveKey(), id); }

void HouseBuilderUI::ResetToActiveElement() {
  // Relies on one element being on at a time: the first active one found is hidden and the search
  // ends. Browsing keeps to this by hiding the old element before showing the next.
  for (const Ref<BuildingElement>& element : elementList)
    if (element && element->gameObject().activeSelf()) {
      Show(element.get(), false);
      break;
    }
  ActivateActiveElement();
}

void HouseBuilderUI::OnButtonClick() { OpenItemSelector(); }

void HouseBuilderUI::OpenItemSelector() {
  HouseViewManager* view = viewManager.get();
  if (!view) return;
  // Passing false hides the button of every spot, this one included, and the type then plays no
  // part.
  view->SetUIBuildersVisibility(false, builderType);
  Object* track = customCamTrack ? customCamTrack.get() : &gameObject();
  view->EnableSelectionCamera(true, track);
  if (HousingUIManager* ui = view->uiManager.get()) ui->OpenBuyingPanel(this);
}

// Differs from the panel's own closing: it returns to the walls-and-floor buttons, not the last
// tab, and leaves the shown element alone.
void HouseBuilderUI::CloseItemSelector() {
  if (HouseViewManager* view = viewManager.get()) {
    view->SetUIBuildersVisibility(true, UIBuilderType::WallsAndFloor);
    view->EnableSelectionCamera(false, nullptr);
  }
  OnCloseItem.Invoke();
}

void HouseBuilderUI::UpdateEvents() { OnViewItem.Invoke(); }

void HouseBuilderUI::LateUpdate() {
  Button* button = selfButton.get();
  Camera* cam = Camera::main();
  if (!button || !cam) return;
  RectTransform* rect = button->GetComponent<RectTransform>();
  if (!rect) return;
  const Vec3 screen = cam->WorldToScreenPoint(transform().position());
  // A point behind the camera can still project to screen coordinates, so without a positive depth
  // the button stays where it was.
  if (screen.z > 0) rect->SetScreenPosition(Vec2(screen));
}

WISP_COMPONENT(HouseBuilderUI, Component) {
  t.Field("builderType", &HouseBuilderUI::builderType);
  t.Field("buildingTypeName", &HouseBuilderUI::buildingTypeName);
  t.Field("elementList", &HouseBuilderUI::elementList);
  t.Field("customCamTrack", &HouseBuilderUI::customCamTrack);
  t.Field("OnViewItem", &HouseBuilderUI::OnViewItem);
  t.Field("OnCloseItem", &HouseBuilderUI::OnCloseItem);
  t.Method("ActivateActiveElement", &HouseBuilderUI::ActivateActiveElement);
  t.Method("SetNewActiveElement", &HouseBuilderUI::SetNewActiveElement);
  t.Method("ResetToActiveElement", &HouseBuilderUI::ResetToActiveElement);
  t.Method("OnButtonClick", &HouseBuilderUI::OnButtonClick);
  t.Method("OpenItemSelector", &HouseBuilderUI::OpenItemSelector);
  t.Method("CloseItemSelector", &HouseBuilderUI::CloseItemSelector);
  t.Method("UpdateEvents", &HouseBuilderUI::UpdateEvents);
}

}  // namespace wisp
