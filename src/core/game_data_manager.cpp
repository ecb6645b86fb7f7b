/*
 * Keeps the authored skin and accessory lists in memory and overlays the saved flags on them.
 * AutoInit finds or creates the manager; Awake sets the path and calls LoadItems, which parses the
 * file and hands each list to ApplyRecords. SaveItems writes both lists back as one JSON object.
 * Problems in the file are logged and leave the authored values standing, and a file that parses
 * badly or in part is copied aside before a later save can replace it. Lookups return pointers
 * into the lists, so resizing a list can invalidate them.
 */
#include "core/game_data_manager.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/game_manager.h"
#include "platform/device/application.h"
#include "platform/log/log.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/json_reader.h"
#include "platform/reflect/type_registry.h"
#include "platform/store/atomic_file.h"

namespace wisp {

namespace {

// The serialiser's form for a reference to an asset: an identifier valid in this run only.
Json AssetReference(const std::string& asset) {
  if (asset.empty()) return Json{{"instanceID", 0}};
  // The mask clears the sign bit, so the hash fits a non-negative int32_t.
  return Json{{"instanceID", static_cast<int32_t>(std::hash<std::string>{}(asset) & 0x7fffffff)}};
}

template <class Item>
Json ItemsToJson(const std::vector<Item>& items) {
  Json list = Json::array();
  for (const ItemData& item : items) {
    Json o = Json::object();
    o["Icon"] = AssetReference(item.Icon);
    o["prefab"] = AssetReference(item.prefab.path);
    o["itemID"] = item.itemID;
    o["name"] = item.name;
    o["isUnlocked"] = item.isUnlocked;
    o["isCurrent"] = item.isCurrent;
    o["isHidden"] = item.isHidden;
    list.push_back(std::move(o));
  }
  return list;
}

// The first match wins when an id is repeated. The pointer aims into the vector, so it can dangle
// once the vector grows.
template <class Item>
Item* FindByID(std::vector<Item>& items, const std::string& id) {
  for (Item& item : items)
    if (item.itemID == id) return &item;
  return nullptr;
}

template <class Item>
bool AllUnlocked(const std::vector<Item>& items) {
  // Hidden items do not count: a list whose only locked items are hidden passes, and so does an
  // empty one.
  for (const ItemData& item : items)
    if (!item.isUnlocked && !item.isHidden) return false;
  return true;
}

// Copies the saved flags of one list into the catalogue; records that name no item are skipped
// and counted in one line. False when part of the list could not be read.
template <class Item>
bool ApplyRecords(const Json& records, const char* key, std::vector<Item>& items, const std::string& file) {
  if (!records.is_array()) {
    Log::Error(file + ": \"" + key + "\" is not a list; authored flags kept");
    return false;
  }
  bool whole = true;
  size_t withoutId = 0, unknown = 0;
  std::string firstUnknown;
  for (const Json& record : records) {
    // For a record that is not an object, end() stands for "no id", so one test covers both cases.
    auto id = record.is_object() ? record.find("itemID") : record.end();
    if (id == record.end() || !id->is_string()) {
      ++withoutId;
      continue;
    }
    Item* item = FindByID(items, id->get<std::string>());
    if (!item) {
      if (unknown++ == 0) firstUnknown = id->get<std::string>();
      continue;
    }
    for (const char* flag : {"isUnlocked", "isCurrent"}) {
      auto v = record.find(flag);
      // An absent flag keeps its authored value and does not mark the list as damaged.
      if (v == record.end()) continue;
      if (!v->is_boolean()) {
        Log::Error(file + ": \"" + flag + "\" of \"" + item->itemID + "\" is not true or false; authored value kept");
        whole = false;
        continue;
      }
      (std::string(flag) == "isUnlocked" ? item->isUnlocked : item->isCurrent) = v->get<bool>();
    }
  }
  if (withoutId == 1) Log::Error(file + ": a record of \"" + key + "\" has no itemID; skipped");
  if (withoutId > 1) Log::Error(file + ": " + std::to_string(withoutId) + " records of \"" + key + "\" have no itemID; skipped");
  if (unknown == 1) Log::Warning(file + ": \"" + firstUnknown + "\" of \"" + key + "\" is not in the catalogue; skipped");
  if (unknown > 1)
    Log::Warning(file + ": " + std::to_string(unknown) + " records of \"" + key + "\" name no catalogue item (the first \"" +
                 firstUnknown + "\"); skipped");
  // Unknown ids leave the result true, so a file whose only oddity is an item gone from the
  // catalogue gets no damaged copy.
  return whole && withoutId == 0;
}

// Keeps a copy of a saved file that could not be read in full, so the next save cannot destroy
// what the player had. The note that goes at the end of the file's log line.
std::string KeepDamagedCopy(const std::string& file, const std::string& text) {
  const std::string copy = file + ".damaged";
  if (WriteResult kept = WriteFileAtomic(copy, text); !kept) return "; no copy could be kept: " + kept.error;
  return "; the file is kept as " + copy;
}

}  // namespace

void GameDataManager::AutoInit() {
  // A manager already in the scene is adopted as it is, without the template or the persistence
  // set up below.
  if (GameDataManager* found = SceneManager::Get().FindObjectOfType<GameDataManager>()) {
    SetInstance(found);
    return;
  }
  const Prefab* prefab = Resources::Load(kTemplatePath);
  Object* copy = prefab ? Instantiate(*prefab) : nullptr;
  GameDataManager* manager = copy ? copy->GetComponent<GameDataManager>() : nullptr;
  if (!manager) {
    Log::Error(std::string(kTemplatePath) + " holds no GameDataManager; the catalogue is empty");
    // The useless copy is removed before an empty manager takes its place, so later code still
    // finds an instance.
    if (copy) Destroy(*copy);
    copy = &Object::Create("Data Manager");
    manager = &copy->AddComponent<GameDataManager>();
  }
  SetInstance(manager);
  copy->SetName("Data Manager");
  DontDestroyOnLoad(*copy);
}

void GameDataManager::Awake() {
  // kFileName starts with a slash, so plain joining gives a full path. It must be set before
  // LoadItems reads it.
  itemsDataPath = Application::persistentDataPath() + kFileName;
  LoadItems();
}

SkinItemData* GameDataManager::GetCurrentSkinItem() {
  // Housing ignores isCurrent and uses the first skin of the list.
  if (GameManager::currentGameMode == GameMode::Housing) return skinsList.empty() ? nullptr : &skinsList.front();
  for (SkinItemData& skin : skinsList)
    if (skin.isCurrent) return &skin;
  return nullptr;
}

AccessoryItemData* GameDataManager::GetCurrentAccessoryItem() {
  for (AccessoryItemData& item : accessoryList)
    if (item.isCurrent) return &item;
  return nullptr;
}

AccessoryItemData* GameDataManager::GetItemByID(const std::string& id) { return FindByID(accessoryList, id); }
SkinItemData* GameDataManager::GetSkinByID(const std::string& id) { return FindByID(skinsList, id); }

bool GameDataManager::IsUnlocked(const std::string& id) {
  // Accessories are asked first, so an id present in both lists answers for the accessory. An
  // unknown id counts as locked.
  if (AccessoryItemData* a = GetItemByID(id)) return a->isUnlocked;
  if (SkinItemData* s = GetSkinByID(id)) return s->isUnlocked;
  return false;
}

bool GameDataManager::AllAccessoriesUnlocked() const { return AllUnlocked(accessoryList); }
bool GameDataManager::AllSkinsUnlocked() const { return AllUnlocked(skinsList); }

std::string GameDataManager::SerializeItems() const {
  Json root = Json::object();
  // LoadItems looks these two keys up by the same spelling; changing one side alone would drop
  // saved progress without an error.
  root["skinsData"] = ItemsToJson(skinsList);
  root["accesoriesData"] = ItemsToJson(accessoryList);
  return root.dump();
}

void GameDataManager::SaveItems() {
  if (WriteResult written = WriteFileAtomic(itemsDataPath, SerializeItems()); !written)
    saveFailures_.Failed("cannot save the items: " + written.error);
  else
    saveFailures_.Succeeded();
}

void GameDataManager::LoadItems() {
  std::optional<std::string> text;
  {
    ReadError error;
    text = ReadFile(itemsDataPath, &error);
    // No file is the normal state before the first save, so it is only information; the authored
    // flags stay.
    if (!text && error.missing) {
      Log::Info("Data file doesn't exist yet");
      return;
    }
    if (!text) {
      Log::Error(error.message + "; authored flags kept");
      return;
    }
  }
  std::string why;
  std::optional<Json> root = ParseJson(*text, JsonComments::Rejected, why);
  // The parser had no complaint here, so the reason is supplied by hand.
  if (root && !root->is_object()) why = "does not hold an object";
  if (!root || !root->is_object()) {
    Log::Error(itemsDataPath + " " + why + "; authored flags kept" + KeepDamagedCopy(itemsDataPath, *text));
    return;
  }
  // The &= below evaluates its right side even when whole is already false, so trouble in the
  // skins does not stop the accessories from loading. An absent list is no error.
  bool whole = true;
  if (auto skins = root->find("skinsData"); skins != root->end())
    whole &= ApplyRecords(*skins, "skinsData", skinsList, itemsDataPath);
  if (auto acc = root->find("accesoriesData"); acc != root->end())
    whole &= ApplyRecords(*acc, "accesoriesData", accessoryList, itemsDataPath);
  if (!whole) Log::Error(itemsDataPath + " was read in part" + KeepDamagedCopy(itemsDataPath, *text));
  WearFirstUnlockedSkinIfNoneIsCurrent();
}

// A saved current skin that has left the catalogue would leave the ghost with nothing to wear.
void GameDataManager::WearFirstUnlockedSkinIfNoneIsCurrent() {
  // Any current skin ends the search, even a locked one.
  if (std::any_of(skinsList.begin(), skinsList.end(), [](const SkinItemData& s) { return s.isCurrent; })) return;
  auto unlocked = std::find_if(skinsList.begin(), skinsList.end(), [](const SkinItemData& s) { return s.isUnlocked; });
  if (unlocked == skinsList.end()) return;
  // Changed in memory only; the file follows at the next SaveItems.
  unlocked->isCurrent = true;
  Log::Warning(itemsDataPath + ": no current skin; wearing \"" + unlocked->itemID + "\"");
}

WISP_STRUCT(ItemData) {
  t.Field("Icon", &ItemData::Icon);
  t.Field("prefab", &ItemData::prefab);
  t.Field("itemID", &ItemData::itemID);
  t.Field("name", &ItemData::name);
  t.Field("isUnlocked", &ItemData::isUnlocked);
  t.Field("isCurrent", &ItemData::isCurrent);
  t.Field("isHidden", &ItemData::isHidden);
}
WISP_STRUCT_DERIVED(SkinItemData, ItemData) {}
WISP_STRUCT_DERIVED(AccessoryItemData, ItemData) {}

WISP_COMPONENT_NAMED(GameDataManager, "GameDataManager", "Component") {
  t.Field("skinsList", &GameDataManager::skinsList);
  t.Field("accessoryList", &GameDataManager::accessoryList);
  t.Method("SaveItems", &GameDataManager::SaveItems);
}

}  // namespace wisp
