/*
 * Checks how the game deals with things outside it: the network, web addresses and the installed
 * services kit. The notice test builds one small object tree in an empty world and drives it with
 * a forced network state and counted frames. The service hook tests launch the whole game on its
 * shipped content, then change the kit, the game mode or a setting and read the result from the
 * scene or the data folder. The network override and the game mode are static state, so the
 * fixtures put them back after each test.
 */
#include "core/game_data_manager.h"
#include "platform/device/external_address.h"
#include "platform/device/network.h"
#include "platform/scene/object.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui.h"
#include "services/ab_test_object_activator.h"
#include "services/internet_con_manager.h"
#include "services/offline_services_kit.h"
#include "services/privacy_panel.h"
#include "services/settings_manager.h"
#include "support/game.h"

namespace wisp {
namespace {

class NoticeTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    // The base SetUp resets the world, so it has to run before any object is created.
    HeadlessTest::SetUp();
    Object& root = Object::Create("No Connection");
    notice = &Object::Create("Notice");
    notice->transform().SetParent(&root.transform(), false);
    // The notice starts hidden, so finding it active later means that the manager turned it on.
    notice->SetActive(false);
    root.AddComponent<InternetConManager>().canvas = notice;
  }
  void TearDown() override {
    // The override is not tied to the fixture's objects, so it is cleared here to keep a forced
    // state out of later tests.
    Network::SetOverride(std::nullopt);
    HeadlessTest::TearDown();
  }
  Object* notice = nullptr;
};

TEST_F(NoticeTest, TheNoticeFollowsTheNetworkWithinTwoSeconds) {
  Network::SetOverride(false);
  // 119 frames are about 1.98 s, just short of the first check. Two more make about 2.02 s and
  // pass it.
  Step(119);
  EXPECT_FALSE(notice->activeSelf());  // the first check comes after two seconds
  Step(2);
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_TRUE(Logged("no connection notice shown"));
  Network::SetOverride(true);
  // 122 frames, about 2.03 s, are enough for one more check wherever the last one fell.
  Step(122);
  EXPECT_FALSE(notice->activeSelf());
  EXPECT_TRUE(Logged("no connection notice hidden"));
}

TEST(ExternalAddressTest, OnlyWebAddressesAreOpened) {
  ExternalAddress::SetHeadless(true);
  // The last entry has the letters of a web scheme but no colon, so it is refused as well.
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "; rm -rf ~", "", "HTTPS//x"})
    EXPECT_FALSE(ExternalAddress::Open(refused)) << refused;
  EXPECT_TRUE(ExternalAddress::Open("https://wisp.example/store"));
  EXPECT_TRUE(ExternalAddress::Open("http://wisp.example/store?id=1&x='$(reboot)'"));
}

// The shipped game with the offline kit in a group of the test's choosing.
class ServiceHooksTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The base SetUp points the roots at the fixture content. Clearing them has to come after it
    // and before Launch, which reads the options.
    options.contentRoots.clear();
  }
  void InstallKit(std::set<std::string> groups) {
    OfflineKitSettings settings;
    settings.abGroups = std::move(groups);
    ServicesKit::Install(std::make_unique<OfflineServicesKit>(dataDir, settings));
  }
  ABTestObjectActivator& Offer() {
    // The offer may be switched off at this point, and a search of active objects alone would miss
    // it.
    return *SceneManager::Get().FindObjectOfType<ABTestObjectActivator>(/*includeInactive=*/true);
  }
};

TEST_F(ServiceHooksTest, TheOfferIsShownOnlyInItsGroupAndOnlyWhileItsItemIsLocked) {
  Launch();
  ABTestObjectActivator& offer = Offer();
  struct Case {
    bool kit, inGroup, unlocked, shown;
  };
  // The first case meets every condition. Each of the others changes just one: not in the group,
  // already unlocked, or no kit installed.
  for (const Case c : {Case{true, true, false, true}, Case{true, false, false, false}, Case{true, true, true, false},
                       Case{false, true, false, false}}) {
    // Hidden again before each case, so that the offer shown by the first case cannot carry over
    // into the next.
    offer.gameObject().SetActive(false);
    if (c.kit) InstallKit(c.inGroup ? std::set<std::string>{offer.testIDCondition} : std::set<std::string>{});
    else ServicesKit::Install(nullptr);
    GameDataManager::get()->GetSkinByID(offer.rewardID)->isUnlocked = c.unlocked;
    offer.ActivateIfTestMatches();
    EXPECT_EQ(offer.gameObject().activeSelf(), c.shown) << c.kit << c.inGroup << c.unlocked;
  }
}

TEST_F(ServiceHooksTest, ThePrivacyButtonOpensTheKitsOwnPanelWhichCanStopAnalytics) {
  Launch();
  Step();
  ASSERT_TRUE(UI::PressButton("settingsButton"));
  Step();
  ASSERT_TRUE(UI::PressButton("privacyButton"));
  Step();
  PrivacyPanel* panel = SceneManager::Get().FindObjectOfType<PrivacyPanel>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->analyticsLabel->text, "Analytics: ON");
  ASSERT_TRUE(UI::PressButton("analyticsButton"));
  // No frame runs between the press and this check, so the label has to change within the press
  // itself.
  EXPECT_EQ(panel->analyticsLabel->text, "Analytics: OFF");
  EXPECT_FALSE(PrivacyPanel::AnalyticsAllowed());
  ASSERT_TRUE(UI::PressButton("closePrivacyButton"));
  Step();
  EXPECT_FALSE(SceneManager::Get().FindObjectOfType<PrivacyPanel>());
  // Launching may already have written events. With the file gone, its existence after the report
  // can only mean a new write.
  std::filesystem::remove(dataDir / "analytics.jsonl");
  ServicesKit::instance()->ReportGameStarted(1);
  EXPECT_FALSE(std::filesystem::exists(dataDir / "analytics.jsonl"));
}

TEST_F(ServiceHooksTest, TheSettingsButtonIsHiddenInTheHouse) {
  // Set after SetUp, which puts the mode back to Normal, and before Launch, so that the game
  // starts in the house.
  GameManager::currentGameMode = GameMode::Housing;
  Launch();
  Step(3);
  SettingsManager* settings = SceneManager::Get().FindObjectOfType<SettingsManager>();
  ASSERT_TRUE(settings);
  EXPECT_FALSE(settings->settingsButton->activeSelf());
}

}  // namespace
}  // namespace wisp
