// The gift boxes of the shipped levels: the ghost walks into one, the HUD offers what is inside,
// and the player keeps it or turns it down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/ingame_gift.h"
#include "collection/ingame_gift_ui_controller.h"
#include "collection_fixture.h"
#include "ghost/character_movement.h"
#include "ghost/ghost_character.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"

namespace wisp::testing {
namespace {

using Strings = std::vector<std::string>;

class GiftTest : public CollectionTest {
 protected:
  // Starts the level of that number and lets the ghost land. PLAY is pressed as the level bots
  // press it: a finger lifted there would also possess the thing next to the spawn point.
  void Play(int level) {
    LaunchLevel(level);
    Step(5);  // the level's objects start
    ASSERT_TRUE(UI::PressButton("startLevelButton"));
    Step(20);
  }
  // Holds the stick sideways (left in level 1, right in level 2, where the box stands beside the
  // spawn point) until the ghost has walked into the box, or for `frames` frames at most.
  void WalkIntoTheBox(float dx, int frames = 180) {
    InputFeed::TouchBegin(0, 540, 700);
    Step(2);
    InputFeed::TouchMove(0, 540 + dx, 680);
    for (int i = 0; i < frames && !Gift().alreadyTriggered; ++i) Step();
    InputFeed::TouchEnd(0);
    Step();
  }
  static IngameGift& Gift() { return *SceneManager::Get().FindObjectOfType<IngameGift>(true); }
  static IngameGiftUIController& Panel() { return *IngameGiftUIController::OfHUD(); }
  static GhostCharacter& Ghost() { return *SceneManager::Get().FindObjectOfType<GhostCharacter>(); }
  static std::vector<std::string> GhostPieces() { return VisiblePieces(*Ghost().skinController); }
  static bool Frozen() { return Ghost().possessionDisabled && !Ghost().movement->canMove; }
  void WaitForOffer() {
    StepSeconds(1.2f);
    ASSERT_TRUE(Panel().gameObject().activeSelf());
  }
  static void Wear(const std::string& id) {
    for (AccessoryItemData& a : Catalogue().accessoryList) {
      a.isCurrent = a.itemID == id;
      a.isUnlocked = a.isUnlocked || a.itemID == id;
    }
    Ghost().skinController->EnableCurrentAccessory();
  }
};

TEST_F(GiftTest, OnlyTheGhostOpensTheBoxAndOnlyOnce) {
  Play(1);
  ASSERT_TRUE(Gift().gameObject().activeSelf()) << "the top hat is locked, so the box shows";
  // A ball dropped onto the box falls through its trigger without opening it.
  Object& ball = Object::Create("Dropped Ball");
  ball.transform().SetPosition(Gift().transform().position() + Vec3(0, 2, 0));
  ball.AddComponent<SphereCollider>().SetRadius(0.2f);
  ball.AddComponent<Rigidbody>();
  StepSeconds(2);
  EXPECT_FALSE(Gift().alreadyTriggered);
  EXPECT_FALSE(Panel().gameObject().activeSelf());

  WalkIntoTheBox(-140);
  EXPECT_TRUE(Gift().alreadyTriggered);
  StepSeconds(0.8f);
  EXPECT_FALSE(Panel().gameObject().activeSelf()) << "the offer waits a second for the lid";
  WaitForOffer();
  EXPECT_EQ(Panel().titleLabel->text, "Accessory Found!");
  ASSERT_TRUE(Panel().giftIcon);
  EXPECT_EQ(Panel().giftIcon->sprite, "Icons/accessory_tophat") << "the panel shows what was found";
  EXPECT_TRUE(Panel().giftIcon->gameObject().activeInHierarchy());
  EXPECT_EQ(GhostPieces(), Strings{"tophat"});  // tried on...
  EXPECT_FALSE(Catalogue().IsUnlocked("tophat"));  // ...not owned
  EXPECT_TRUE(Frozen());

  Tap("closeButton");
  EXPECT_FALSE(Panel().gameObject().activeSelf());
  EXPECT_EQ(GhostPieces(), Strings{});
  StepSeconds(0.6f);
  EXPECT_TRUE(Frozen()) << "released 0.75 s after the choice, not before";
  StepSeconds(0.2f);
  EXPECT_FALSE(Frozen());
  EXPECT_EQ(SavedFlags("accesoriesData", "tophat"), "no file");

  WalkIntoTheBox(140, 60);  // out of the box and back in
  WalkIntoTheBox(-140, 60);
  StepSeconds(1.5f);
  EXPECT_FALSE(Panel().gameObject().activeSelf());
}

TEST_F(GiftTest, KeepingAnAccessoryMakesItTheOnlyOneWornAndDecliningPutsBackTheOldOne) {
  struct Case {
    std::string wornBefore;
    const char* choice;
    Strings piecesAfter;
    std::string currentAfter;
  };
  const Case cases[] = {
      {"", "seeRVButton", {"tophat"}, "tophat"},
      {"bow", "seeRVButton", {"tophat"}, "tophat"},
      {"", "closeButton", {}, ""},
      {"bow", "closeButton", {"bow"}, "bow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wornBefore + " then " + c.choice);
    std::filesystem::remove(dataDir / "iData.json");
    Play(1);
    Wear(c.wornBefore);
    WalkIntoTheBox(-140);
    WaitForOffer();
    Tap(c.choice);
    EXPECT_EQ(GhostPieces(), c.piecesAfter);
    AccessoryItemData* current = Catalogue().GetCurrentAccessoryItem();
    EXPECT_EQ(current ? current->itemID : "", c.currentAfter);
    int worn = 0;
    for (const AccessoryItemData& a : Catalogue().accessoryList) worn += a.isCurrent;
    EXPECT_EQ(worn, c.currentAfter.empty() ? 0 : 1);
    const bool kept = std::string(c.choice) == "seeRVButton";
    EXPECT_EQ(Catalogue().IsUnlocked("tophat"), kept);
    if (kept) {
      EXPECT_EQ(SavedFlags("accesoriesData", "tophat"), "unlocked current");
    }
  }
}

TEST_F(GiftTest, AKeptSkinRedressesTheGhostAndTheBoxIsGoneNextRun) {
  Play(2);
  WalkIntoTheBox(140);
  WaitForOffer();
  EXPECT_EQ(Panel().titleLabel->text, "Friendly Ghost Found!");
  EXPECT_EQ(Panel().giftIcon->sprite, "Icons/skin_mint");
  EXPECT_EQ(Ghost().skinController->gameObject().name(), "Skin classic");  // no preview for a skin
  Tap("seeRVButton");
  Step();
  EXPECT_EQ(Ghost().skinController->gameObject().name(), "Skin mint");
  EXPECT_EQ(Catalogue().GetCurrentSkinItem()->itemID, "mint");
  EXPECT_FALSE(Catalogue().GetSkinByID("classic")->isCurrent);
  EXPECT_EQ(SavedFlags("skinsData", "mint"), "unlocked current");
  EXPECT_EQ(SavedFlags("skinsData", "classic"), "unlocked");
  StepSeconds(0.8f);
  EXPECT_FALSE(Frozen());

  // The next run of the level has no box: its skin is owned.
  LaunchLevel(2);
  Step(5);
  ASSERT_TRUE(UI::PressButton("startLevelButton"));
  Step();
  EXPECT_FALSE(Gift().gameObject().activeSelf());
  EXPECT_EQ(Ghost().skinController->gameObject().name(), "Skin mint");
}

TEST_F(GiftTest, WithoutAReadyVideoTheGiftCanOnlyBeDeclined) {
  UseKitWithVideos(false);
  Play(1);
  WalkIntoTheBox(-140);
  WaitForOffer();
  EXPECT_FALSE(Panel().seeRVButton->IsInteractable());
  Panel().ChooseOption(true);  // the kit reports failure at once: a decline
  EXPECT_FALSE(Panel().gameObject().activeSelf());
  EXPECT_EQ(GhostPieces(), Strings{});
  EXPECT_FALSE(Catalogue().IsUnlocked("tophat"));
}

}  // namespace
}  // namespace wisp::testing
