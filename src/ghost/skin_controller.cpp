/*
 * Swaps accessories by hiding every listed piece and then activating the first one whose id
 * matches. The current item is asked from GameDataManager each time and a preview stores nothing,
 * so ending a preview just applies the current item again. The face is switched independently of
 * the accessories.
 */
#include "ghost/skin_controller.h"

#include "core/game_data_manager.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"

namespace wisp {

namespace {
// Points into the item's own data instead of copying the id; null means no item is current.
const std::string* CurrentAccessoryId() {
  AccessoryItemData* current = GameDataManager::get()->GetCurrentAccessoryItem();
  return current ? &current->itemID : nullptr;
}
}  // namespace

void SkinController::HideAllPieces() {
  for (const Ref<AccessorySkinView>& piece : accessoryList)
    if (piece) piece->gameObject().SetActive(false);
}

void SkinController::ShowPiece(const std::string& id) {
  for (const Ref<AccessorySkinView>& piece : accessoryList)
    if (piece && piece->accessoryID == id) {
      piece->gameObject().SetActive(true);
      // Stops at the first match, so of two pieces with the same id only the earlier one is shown.
      return;
    }
}

void SkinController::EnableCurrentAccessory() {
  // Hiding comes first and unconditionally: with no current item, or an id that no piece carries,
  // the model is left bare.
  HideAllPieces();
  if (const std::string* id = CurrentAccessoryId()) ShowPiece(*id);
}

void SkinController::EnableTempAccessory(std::string id) {
  HideAllPieces();
  ShowPiece(id);
}

void SkinController::DisableTempAccessory() { EnableCurrentAccessory(); }

void SkinController::SetScaredFace(bool set) {
  // Either face may be unset; the other is still switched.
  if (normalFace) normalFace->SetActive(!set);
  if (scaredFace) scaredFace->SetActive(set);
}

WISP_COMPONENT(AccessorySkinView, Component) { t.Field("accessoryID", &AccessorySkinView::accessoryID); }

WISP_COMPONENT(SkinController, Component) {
  t.Field("normalFace", &SkinController::normalFace);
  t.Field("scaredFace", &SkinController::scaredFace);
  t.Field("accessoryList", &SkinController::accessoryList);
  t.Method("EnableCurrentAccessory", &SkinController::EnableCurrentAccessory);
  t.Method("EnableTempAccessory", &SkinController::EnableTempAccessory);
  t.Method("DisableTempAccessory", &SkinController::DisableTempAccessory);
  t.Method("SetScaredFace", &SkinController::SetScaredFace);
}

}  // namespace wisp
