// The shop as the player uses it from the main menu: tiles, selection, preview model, random
// unlocks for coins and the bonus video.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ghost/skin_controller.h"
#include "collection/unlock_panel_controller.h"
#include "collection_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_dump.h"

namespace wisp::testing {
namespace {

class ShopTest : public CollectionTest {
 protected:
  std::vector<std::string> Captions(const std::vector<Ref<ShopSlot>>& tiles) {
    std::vector<std::string> out;
    for (const auto& t : tiles) out.push_back(Caption(t));
    return out;
  }
  Object* Preview() { return Shop().currentModel.get(); }
  UnlockPanelController& Roulette() { return *Shop().unlockController; }
  // Runs the roulette of the defaults to its end: 0.2 s + 16 steps of 0.1 s, then the burst.
  void FinishRoulette() { StepSeconds(1.8f + 0.3f); }
};

using Strings = std::vector<std::string>;

TEST_F(ShopTest, TheFirstOpeningShowsEveryRecordAndDressesThePreviewInTheSelection) {
  LaunchWithCoins(0);
  OpenShop();
  // Hidden records get tiles too, named after their list and place.
  ASSERT_EQ(Shop().allSkinList.size(), Catalogue().skinsList.size());
  ASSERT_EQ(Shop().allAccesoryList.size(), Catalogue().accessoryList.size());
  EXPECT_EQ(Shop().allSkinList[6]->gameObject().name(), "allSkinList[6]");
  EXPECT_TRUE(Catalogue().skinsList[6].isHidden);
  EXPECT_EQ(Captions(Shop().allSkinList), (Strings{"Selected", "Locked", "Locked", "Locked", "Locked", "Locked", "Locked"}));
  for (const auto& tile : Shop().allAccesoryList) EXPECT_EQ(Caption(tile), "Locked");
  EXPECT_TRUE(Shop().allSkinList[0]->selectionFrame->activeSelf());
  // Every tile shows its record's icon, a picture the game ships.
  for (const auto* tiles : {&Shop().allSkinList, &Shop().allAccesoryList})
    for (const auto& tile : *tiles) {
      EXPECT_EQ(tile->itemIcon->sprite, tile->relatedData->Icon);
      EXPECT_FALSE(Image::LocatePicture(tile->itemIcon->sprite).empty()) << tile->itemIcon->sprite;
    }
  // The preview wears the current skin and, with no current accessory, no piece.
  ASSERT_NE(Preview(), nullptr);
  EXPECT_EQ(Preview()->name(), "Skin classic");
  EXPECT_EQ(VisiblePieces(*Preview()->GetComponent<SkinController>()), Strings{});
  EXPECT_TRUE(Shop().modelPlaceholder->activeInHierarchy());

  Tap("closeButton");
  EXPECT_FALSE(Shop().mainPanel->activeSelf());
  EXPECT_FALSE(Shop().modelPlaceholder->activeSelf());
  EXPECT_EQ(SavedFlags("skinsData", "classic"), "unlocked current");
}

TEST_F(ShopTest, TheFirstOpeningTurnsOffTheUnlockButtonsThePlayerCannotUse) {
  struct Case {
    int coins;
    bool allSkinsOwned;
    bool skinButton, accessoryButton;
  };
  const Case cases[] = {
      {0, false, false, false},
      {499, false, false, false},
      {500, false, false, true},
      {999, false, false, true},
      {1000, false, true, true},
      {5000, true, false, true},  // only the hidden skin is left: nothing to draw
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("coins " + std::to_string(c.coins));
    LaunchWithCoins(c.coins);
    if (c.allSkinsOwned)
      for (SkinItemData& skin : Catalogue().skinsList) skin.isUnlocked = skin.isUnlocked || !skin.isHidden;
    OpenShop();
    EXPECT_EQ(Shop().unlockButton->interactable, c.skinButton);
    EXPECT_EQ(Shop().unlockAccButton->interactable, c.accessoryButton);
  }
}

TEST_F(ShopTest, ARandomSkinForExactlyItsPriceLeavesNoCoinsAndATileToSelect) {
  LaunchWithCoins(1000);
  OpenShop();
  const std::set<std::string> lockedBefore = {"pumpkin", "mint", "sheet", "midnight", "candy"};
  Tap("unlockButton");
  EXPECT_EQ(Coins(), 0);
  ASSERT_TRUE(Roulette().gameObject().activeSelf());
  Tap("closeButton");  // during the roulette: ignored
  EXPECT_TRUE(Roulette().gameObject().activeSelf());
  FinishRoulette();

  std::vector<std::string> unlocked;
  for (const SkinItemData& skin : Catalogue().skinsList)
    if (skin.isUnlocked && skin.itemID != "classic") unlocked.push_back(skin.itemID);
  ASSERT_EQ(unlocked.size(), 1u);
  EXPECT_TRUE(lockedBefore.count(unlocked[0])) << unlocked[0] << " was hidden or already owned";
  EXPECT_EQ(SavedFlags("skinsData", unlocked[0]), "unlocked");
  EXPECT_TRUE(Catalogue().skinsList[0].isCurrent);  // unlocked, not selected
  size_t drawn = 0;
  while (Catalogue().skinsList[drawn].itemID != unlocked[0]) ++drawn;
  EXPECT_EQ(Caption(Shop().allSkinList[drawn]), "Select");

  Tap("closeButton");
  EXPECT_FALSE(Roulette().gameObject().activeSelf());
  EXPECT_EQ(Roulette().unlockFX->transform().localScale(), Vec3(UnlockPanelController::kBurstRestScale));
  // Only the first opening turns the button off: it stays pressable, and a press does nothing.
  EXPECT_TRUE(Shop().unlockButton->IsInteractable());
  Tap("unlockButton");
  EXPECT_FALSE(Roulette().gameObject().activeSelf());
  EXPECT_EQ(Coins(), 0);

  // Selecting the new skin replaces the preview; it becomes the only current skin.
  Object* before = Preview();
  Tap("allSkinList[" + std::to_string(drawn) + "]");
  Step();
  EXPECT_NE(Preview(), before);
  EXPECT_EQ(Preview()->name(), "Skin " + unlocked[0]);
  int current = 0;
  for (const SkinItemData& skin : Catalogue().skinsList) current += skin.isCurrent;
  EXPECT_EQ(current, 1);
  EXPECT_EQ(Captions(Shop().allSkinList)[0], "Select");
  EXPECT_EQ(SavedFlags("skinsData", unlocked[0]), "unlocked current");
}

TEST_F(ShopTest, AKindWithNothingLeftToDrawTakesNoCoins) {
  LaunchWithCoins(5000);
  for (AccessoryItemData& a : Catalogue().accessoryList) a.isUnlocked = a.isUnlocked || !a.isHidden;
  OpenShop();
  Shop().UnlockRandomAccesory();  // as if the button were pressed anyway
  EXPECT_FALSE(Roulette().gameObject().activeSelf());
  EXPECT_EQ(Coins(), 5000);
  EXPECT_FALSE(Catalogue().accessoryList.back().isUnlocked);  // the hidden halo is never drawn
}

TEST_F(ShopTest, SelectingAnAccessoryDressesTheSamePreviewModel) {
  LaunchWithCoins(0);
  Catalogue().accessoryList[1].isUnlocked = true;  // bow
  Catalogue().accessoryList[2].isUnlocked = true;  // crown
  OpenShop();
  Tap("tabButtons[1]");
  EXPECT_TRUE(Shop().tabViewports[1]->activeSelf());
  EXPECT_FALSE(Shop().tabViewports[0]->activeSelf());
  EXPECT_TRUE(Shop().tabSeparators[1]->activeSelf());
  EXPECT_FALSE(Shop().tabSeparators[0]->activeSelf());

  Object* model = Preview();
  Tap("allAccesoryList[1]");
  Tap("allAccesoryList[2]");
  EXPECT_EQ(Preview(), model);
  EXPECT_EQ(VisiblePieces(*model->GetComponent<SkinController>()), Strings{"crown"});
  EXPECT_EQ(Captions(Shop().allAccesoryList)[1], "Select");
  EXPECT_EQ(Captions(Shop().allAccesoryList)[2], "Selected");
  EXPECT_EQ(Catalogue().GetCurrentAccessoryItem()->itemID, "crown");
  EXPECT_EQ(SavedFlags("accesoriesData", "bow"), "unlocked");
  Tap("allAccesoryList[0]");  // locked: nothing happens
  EXPECT_EQ(Catalogue().GetCurrentAccessoryItem()->itemID, "crown");
}

TEST_F(ShopTest, TheAccessoryTilesScrollUnderAFingerAndADragSelectsNothing) {
  LaunchWithCoins(0);
  Catalogue().accessoryList[1].isUnlocked = true;  // bow, first row
  Catalogue().accessoryList[8].isUnlocked = true;  // halo, third row: below the view's bottom
  OpenShop();
  Tap("tabButtons[1]");
  Step();  // the grid of the tab just shown lays its tiles out
  auto centre = [&](int tile) { return Shop().allAccesoryList[tile]->GetComponent<RectTransform>()->screenRect().center(); };
  auto tap = [&](Vec2 at) {
    InputFeed::TouchBegin(0, at.x, at.y);
    Step();
    InputFeed::TouchEnd(0, at.x, at.y);
    Step();
  };
  auto shows = [&](const std::string& tile) {
    for (const std::string& line : DumpUiLines())
      if (line.find("Tiles/" + tile + " [") != std::string::npos) return line;
    return std::string();
  };

  const Vec2 halo = centre(8);
  tap(halo);  // its middle lies below the view: the tap reaches nothing
  EXPECT_EQ(Caption(Shop().allAccesoryList[8]), "Select");
  EXPECT_NE(shows("allAccesoryList[8]"), "") << "its top shows";

  const Vec2 bow = centre(1);
  InputFeed::TouchBegin(0, bow.x, bow.y);
  Step();
  for (int s = 1; s <= 6; ++s) {
    InputFeed::TouchMove(0, bow.x, bow.y + 40.0f * s);
    Step();
  }
  InputFeed::TouchEnd(0, bow.x, bow.y + 240);
  Step();
  StepSeconds(2);  // any glide ends
  EXPECT_EQ(Caption(Shop().allAccesoryList[1]), "Select") << "the drag started on the bow but did not select it";
  EXPECT_GT(centre(8).y, halo.y + 100) << "the grid moved up";

  // The dump gives the visible tile's rect where it now is, and a tap there selects it.
  const UiRect r = Shop().allAccesoryList[8]->GetComponent<RectTransform>()->screenRect();
  auto px = [](float v) { return std::to_string(static_cast<long>(std::lround(v))); };
  EXPECT_NE(shows("allAccesoryList[8]").find("[interactable] " + px(r.x) + " " + px(r.y) + " " + px(r.x + r.width) + " " +
                                              px(r.y + r.height)),
            std::string::npos)
      << shows("allAccesoryList[8]");
  tap(centre(8));
  EXPECT_EQ(Caption(Shop().allAccesoryList[8]), "Selected");
  EXPECT_EQ(Catalogue().GetCurrentAccessoryItem()->itemID, "halo");
}

TEST_F(ShopTest, TheBonusVideoPaysAndWakesTheUnlockButtonsItMakesAffordable) {
  LaunchWithCoins(700);
  OpenShop();
  ASSERT_FALSE(Shop().unlockButton->interactable);
  Tap("bonusButton");
  EXPECT_EQ(Coins(), 1000);
  EXPECT_TRUE(Shop().unlockButton->interactable);
  // It pulses once: its scale grows by 0.2 in 0.1 s and comes back.
  Transform& pulse = Shop().unlockButton->transform();
  Step(3);
  EXPECT_GT(pulse.localScale().x, 1.05f);
  StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(pulse.localScale().x, 1);
  EXPECT_FLOAT_EQ(Shop().unlockAccButton->transform().localScale().x, 1);  // pulsed too, and back
  Shop().OnVideoSeen(false);
  EXPECT_EQ(Coins(), 1000);
}

TEST_F(ShopTest, ARouletteWithoutStepsLandsAfterTheDelayAndOneStep) {
  LaunchWithCoins(500);
  OpenShop();
  Roulette().possibleItemIterations = 0;
  Shop().UnlockRandomAccesory();
  StepSeconds(0.25f);
  for (const AccessoryItemData& a : Catalogue().accessoryList) EXPECT_FALSE(a.isUnlocked) << a.itemID;
  StepSeconds(0.1f);
  int unlocked = 0;
  for (const AccessoryItemData& a : Catalogue().accessoryList) unlocked += a.isUnlocked;
  EXPECT_EQ(unlocked, 1);
  EXPECT_TRUE(Roulette().unlockingSequence);  // the burst is still growing
  StepSeconds(0.25f);
  EXPECT_FALSE(Roulette().unlockingSequence);
}

}  // namespace
}  // namespace wisp::testing

namespace wisp::testing {
namespace {

using ShopVideoTest = ShopTest;

TEST_F(ShopVideoTest, WithoutAReadyVideoTheBonusButtonIsOffForGood) {
  UseKitWithVideos(false);
  LaunchWithCoins(0);
  OpenShop();
  EXPECT_FALSE(Shop().bonusButton->interactable);
  Shop().OnBonusButtonPress();
  StepSeconds(2);
  EXPECT_EQ(Coins(), 0);
}

TEST_F(ShopVideoTest, AWatchedVideoPaysOnceItEnds) {
  UseKitWithVideos(true);
  LaunchWithCoins(0);
  OpenShop();
  ASSERT_TRUE(Shop().bonusButton->interactable);
  Tap("bonusButton");
  EXPECT_TRUE(Logged("ad: rewarded video"));
  EXPECT_EQ(Coins(), 0);
  StepSeconds(1.6f);
  EXPECT_EQ(Coins(), 300);
  EXPECT_TRUE(Shop().bonusButton->interactable);  // the next video is ready again
}

}  // namespace
}  // namespace wisp::testing
