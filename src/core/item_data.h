// The records of the item catalogue: every ghost skin and accessory, whether the player owns it
// (unlocked), wears it (current) and whether it is kept out of offers (hidden).
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/codec.h"

namespace wisp {

struct ItemData {
  std::string Icon;    // the picture in the shop, offers and claim screens (a sprite name)
  TemplateRef prefab;  // the look put on the ghost when the item is worn
  std::string itemID;  // compared with exact, case-sensitive equality
  std::string name;
  bool isUnlocked = false;
  bool isCurrent = false;
  bool isHidden = false;
};

struct SkinItemData : ItemData {};
struct AccessoryItemData : ItemData {};

struct ItemDataCollection {
  std::vector<SkinItemData> skinsData;
  std::vector<AccessoryItemData> accesoriesData;
};

}  // namespace wisp
