// The ghost's name field of the main menu, the free-skin menu of the shop, and the condition that
// shows a level's reward only while it is locked.
#include <gtest/gtest.h>

#include <string>

#include "collection/name_changer_controller.h"
#include "collection/skin_claim_menu.h"
#include "collection/skin_locked_condition.h"
#include "collection_fixture.h"
#include "platform/ui/input_field.h"

namespace wisp::testing {
namespace {

// Works the field from outside, through keys, text and touches in InputFeed, and steps a frame
// after each event, so every check reads what the game has stored by then.
class NameTest : public CollectionTest {
 protected:
  // Looked up anew at each call, because the test launches the game three times and a reference
  // kept from one launch must not be used in the next. Neither lookup is checked, so the main menu
  // has to be up.
  static InputField& Field() {
    return *SceneManager::Get().FindObjectOfType<NameChangerController>()->gameObject().GetComponentInChildren<InputField>();
  }
  void Type(const std::string& text) {
    InputFeed::TextInput(text);
    Step();
  }
  // Down and up get a frame each, so that repeated calls with the same key count as separate
  // presses.
  void Press(KeyCode key) {
    InputFeed::KeyDown(key);
    Step();
    InputFeed::KeyUp(key);
    Step();
  }
  void TapField() {
    const Vec2 at = Field().GetComponent<RectTransform>()->screenRect().center();
    InputFeed::TouchBegin(0, at.x, at.y);
    Step();
    InputFeed::TouchEnd(0, at.x, at.y);
    Step();
  }
};

TEST_F(NameTest, TheNameIsStoredAtEveryChangeAndAClearedNameStaysClear) {
  LaunchWithCoins(0);
  EXPECT_EQ(Field().text(), "No Name");
  EXPECT_FALSE(Prefs::HasKey("PlayerName")) << "showing the default stores nothing";

  Tap("editNameButton");
  ASSERT_TRUE(Field().isFocused());
  // "No Name" has seven characters, so seven presses empty the field.
  for (int i = 0; i < 7; ++i) Press(KeyCode::Backspace);
  // The fallback "?" tells a stored empty name from a missing key, which would give "?".
  EXPECT_EQ(Prefs::GetString("PlayerName", "?"), "");
  Type("Boo");
  EXPECT_EQ(Prefs::GetString("PlayerName"), "Boo");
  Press(KeyCode::Return);

  LaunchWithCoins(0);
  EXPECT_EQ(Field().text(), "Boo");
  TapField();
  // Three presses clear "Boo". Return is not pressed this time, so the empty name can only have
  // been stored by the change itself.
  for (int i = 0; i < 3; ++i) Press(KeyCode::Backspace);
  LaunchWithCoins(0);
  EXPECT_EQ(Field().text(), "") << "an empty name is a name";
  EXPECT_TRUE(Prefs::HasKey("PlayerName"));
}

class SkinClaimTest : public CollectionTest {
 protected:
  // Passing true finds the menu while its object is inactive, as it is after the close button.
  static SkinClaimMenu& Menu() { return *SceneManager::Get().FindObjectOfType<SkinClaimMenu>(true); }
};

TEST_F(SkinClaimTest, AWatchedVideoUnlocksTheOfferWithoutWearingIt) {
  LaunchWithCoins(0);
  OpenShop();
  Tap("skinClaimButton");
  Step();  // the menu draws its offer when it first shows
  ASSERT_TRUE(Menu().gameObject().activeSelf());
  SkinItemData* offer = Menu().currentItem;
  ASSERT_NE(offer, nullptr);
  EXPECT_FALSE(offer->isUnlocked);
  EXPECT_EQ(Menu().label->text, offer->name);

  // Called directly because a tap on the claim button always counts as watched here.
  Menu().OnVideoSeen(false);  // a video that did not finish: the offer stays
  EXPECT_FALSE(offer->isUnlocked);
  EXPECT_FALSE(Menu().OnUnlockPanel->activeSelf());

  Tap("claimButton");  // editor run: the video counts as watched
  EXPECT_TRUE(offer->isUnlocked);
  EXPECT_FALSE(offer->isCurrent);
  // The claim writes the id to CurrentSkin but sets no current flag, so the saved flags read
  // "unlocked" and not "unlocked current".
  EXPECT_EQ(Prefs::GetString("CurrentSkin"), offer->itemID);
  EXPECT_EQ(SavedFlags("skinsData", offer->itemID), "unlocked");
  EXPECT_TRUE(Menu().OnUnlockPanel->activeSelf());
  EXPECT_EQ(Menu().currentItem, offer) << "the offer does not change while the menu lives";
  // Tiles stand in the order of skinsList. The search has no bound and relies on the offer being
  // in that list.
  size_t tile = 0;
  while (Catalogue().skinsList[tile].itemID != offer->itemID) ++tile;
  EXPECT_EQ(Caption(Shop().allSkinList[tile]), "Select");

  Tap("closeButton");
  EXPECT_FALSE(Menu().gameObject().activeSelf());
  EXPECT_TRUE(Shop().mainPanel->activeSelf());
}

TEST_F(SkinClaimTest, TheOfferMayBeAHiddenSkinAndNothingIsOfferedOnceAllAreOwned) {
  LaunchWithCoins(0);
  // Has to come before the menu first shows, since the offer is drawn then.
  for (SkinItemData& skin : Catalogue().skinsList) skin.isUnlocked = skin.isUnlocked || !skin.isHidden;
  OpenShop();
  Tap("skinClaimButton");
  Step();
  ASSERT_NE(Menu().currentItem, nullptr);
  EXPECT_EQ(Menu().currentItem->itemID, "royal");  // the only locked skin is the hidden one
  Tap("claimButton");

  // The menu keeps its offer while it lives, so a new draw is asked for by hand.
  Menu().SetSkin();
  EXPECT_EQ(Menu().currentItem, nullptr);
  EXPECT_EQ(Menu().label->text, SkinClaimMenu::kNothingLeftText);
  Tap("claimButton");  // nothing to claim: nothing changes
  EXPECT_EQ(Prefs::GetString("CurrentSkin"), "royal");
}

TEST_F(CollectionTest, ALockedRewardShowsItsObjectAndAnOwnedOneStaysHidden) {
  LaunchWithCoins(0);
  Catalogue().accessoryList[0].isUnlocked = true;  // tophat
  struct Case {
    const char* rewardID;
    bool shown;
  };
  // Ids of skins and accessories both count. An id that matches no record is treated as locked, so
  // its reward shows.
  const Case cases[] = {{"tophat", false}, {"bow", true}, {"classic", false}, {"pumpkin", true}, {"nothing", true}};
  for (const Case& c : cases) {
    Object& reward = Object::Create(std::string("Reward ") + c.rewardID);
    reward.SetActive(false);
    SkinLockedCondition& condition = reward.AddComponent<SkinLockedCondition>();
    condition.rewardID = c.rewardID;
    condition.ActivateIfNotUnlocked();
    EXPECT_EQ(reward.activeSelf(), c.shown) << c.rewardID;
  }
}

}  // namespace
}  // namespace wisp::testing
