// One tile of the shop: a catalogue record's icon, a caption that says whether the player can
// wear it ("Select"), wears it ("Selected") or has still to unlock it ("Locked"), and the frame
// around the selected tile. A press on an unlocked tile asks the shop to select its record.
#pragma once

#include "core/item_data.h"
#include "platform/math/types.h"
#include "platform/scene/component.h"

namespace wisp {

class Image;
class ShopManager;
class Text;

enum class SlotState { Unlocked = 0, Locked = 1, Unlocking = 2 };

class ShopSlot : public Component {
 public:
  static constexpr const char* kSelectText = "Select";
  static constexpr const char* kLockedText = "Locked";
  static constexpr const char* kSelectedText = "Selected";

  Color unlockBGColor{1, 1, 1, 1};
  Color lockedBGColor{0.5f, 0.5f, 0.5f, 1};
  Color unlockTextColor{1, 1, 1, 1};
  Color lockedTextColor{0.8f, 0.8f, 0.8f, 1};
  Color selectedTextColor{1, 0.85f, 0.3f, 1};
  Ref<Image> itemBackgroundImage;
  Ref<Image> itemIcon;
  Ref<Text> label;
  Ref<Object> selectionFrame;
  Ref<Text> nameLabel;  // optional: the record's name under the icon

  // ---- run time ----
  SlotState currentState = SlotState::Locked;
  ItemData* relatedData = nullptr;  // the catalogue's own record (the catalogue outlives the shop)
  Ref<ShopManager> parentShop;

  void SetupItem(ShopManager& shop, ItemData& data);
  // Frame off; colours and caption for the tile's state.
  void RefreshUnselected();
  void SetAsUnlock();
  void SetSelected();
  // The tile's button handler: forwards to the shop while the tile is unlocked.
  void OnItemPress();

 private:
  void ShowState();
  void SetCaption(const char* text, Color color);
};

}  // namespace wisp
