// Test fixture: the real game on the shipped content (main menu, shop, HUD and levels), with a
// finger that taps UI buttons where they are drawn and a look at the saved items file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "collection/shop_manager.h"
#include "collection/shop_slot.h"
#include "ghost/skin_controller.h"
#include "core/game_data_manager.h"
#include "economy/currency_manager.h"
#include "platform/input/input_feed.h"
#include "platform/reflect/json.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/game.h"

namespace wisp::testing {

class CollectionTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    options.contentRoots.clear();  // the shipped scene, shop and levels
    options.editor = true;         // videos count as watched, no interstitials
  }
  // Not an editor run: videos go through the offline services kit (1.5 s of ad), which has one
  // ready or not.
  void UseKitWithVideos(bool ready) {
    options.editor = false;
    const auto root = dataDir / "content";
    std::filesystem::create_directories(root / "Settings");
    std::ofstream(root / "Settings" / "Services.json")
        << "{\"interstitialInterval\": 30, \"adDuration\": 1.5, \"rewardedReady\": " << (ready ? "true" : "false")
        << "}";
    options.contentRoots = {root.string()};
  }
  // Launches with the skins button on screen (it shows from the third level) and `coins`.
  // Again on the same data folder when called a second time.
  void LaunchWithCoins(int coins) {
    options.setPrefs = {{"CurrentLevelIndex", "2"}, {"CurrentCoins", std::to_string(coins)}};
    LaunchAgain();
  }
  // The level of that template number (1 for Levels/Level_001).
  void LaunchLevel(int number) {
    options.setPrefs = {{"CurrentLevelIndex", std::to_string(number - 1)},
                        {"CurrentPrefabIndex", std::to_string(number - 1)}};
    LaunchAgain();
  }
  void LaunchAgain() {
    if (launched_) Relaunch();
    else Launch();
    launched_ = true;
    Step(2);  // the scene's objects start
  }

  // The button of that name a player can use (panels share names such as closeButton), else the
  // first one on screen.
  static Button* ActiveButton(const std::string& name) {
    Button* shown = nullptr;
    for (Button* b : SceneManager::Get().FindObjectsOfType<Button>(false)) {
      if (b->gameObject().name() != name || !b->isActiveAndEnabled()) continue;
      if (b->IsInteractable()) return b;
      if (!shown) shown = b;
    }
    return shown;
  }
  // A finger comes down on the button's centre and lifts there in the next frame.
  void Tap(const std::string& name) {
    Button* b = ActiveButton(name);
    ASSERT_NE(b, nullptr) << "no active button " << name;
    const Vec2 at = b->GetComponent<RectTransform>()->screenRect().center();
    InputFeed::TouchBegin(0, at.x, at.y);
    Step();
    InputFeed::TouchEnd(0, at.x, at.y);
    Step();
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }

  ShopManager& Shop() { return *SceneManager::Get().FindObjectOfType<ShopManager>(true); }
  void OpenShop() {
    Tap("skinsButton");
    ASSERT_TRUE(Shop().isInitialized);
  }
  static std::string Caption(const Ref<ShopSlot>& tile) { return tile->label->text; }
  static GameDataManager& Catalogue() { return *GameDataManager::get(); }
  static int Coins() { return CurrencyManager::currentMoney(); }

  // The accessory ids a skin model shows.
  static std::vector<std::string> VisiblePieces(const SkinController& skin) {
    std::vector<std::string> ids;
    for (const auto& piece : skin.accessoryList)
      if (piece && piece->gameObject().activeSelf()) ids.push_back(piece->accessoryID);
    return ids;
  }

  Json SavedItems() const {
    std::ifstream in(dataDir / "iData.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str().empty() ? Json() : Json::parse(text.str());
  }
  // The saved flags of one record: "unlocked", "current", both or neither.
  std::string SavedFlags(const char* list, const std::string& id) const {
    const Json saved = SavedItems();
    if (!saved.is_object()) return "no file";
    for (const Json& item : saved[list])
      if (item["itemID"] == id)
        return std::string(item["isUnlocked"].get<bool>() ? "unlocked" : "locked") +
               (item["isCurrent"].get<bool>() ? " current" : "");
    return "missing";
  }

 private:
  bool launched_ = false;
};

}  // namespace wisp::testing
