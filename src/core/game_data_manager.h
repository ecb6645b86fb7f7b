// The item catalogue manager: holds every skin and accessory record for the whole process, answers
// lookups, and reads and writes the player's progress on them in "/iData.json" in the data folder.
// It changes no flag itself: callers change the records they get and then ask it to save.
#pragma once

#include <string>
#include <vector>

#include "core/item_data.h"
#include "core/singleton.h"
#include "platform/store/write_failure_report.h"

namespace wisp {

class GameDataManager : public Singleton<GameDataManager> {
 public:
  static constexpr const char* kTemplatePath = "GameData/Game Data Manager";
  static constexpr const char* kFileName = "/iData.json";

  std::vector<SkinItemData> skinsList;
  std::vector<AccessoryItemData> accessoryList;
  std::string itemsDataPath;

  // Creates the kept manager from its template; run once before the first scene loads.
  static void AutoInit();

  void Awake() override;

  SkinItemData* GetCurrentSkinItem();
  AccessoryItemData* GetCurrentAccessoryItem();
  AccessoryItemData* GetItemByID(const std::string& id);
  SkinItemData* GetSkinByID(const std::string& id);
  bool IsUnlocked(const std::string& id);
  bool AllAccessoriesUnlocked() const;
  bool AllSkinsUnlocked() const;
  void SaveItems();
  void LoadItems();

 private:
  void WearFirstUnlockedSkinIfNoneIsCurrent();

 public:

  // The saved file's text for the current flags: compact JSON, keys in record order.
  std::string SerializeItems() const;

 private:
  WriteFailureReport saveFailures_{"the items file"};
};

}  // namespace wisp
