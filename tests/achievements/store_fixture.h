// Test fixture: the shipped achievement store template (list window, stack and card) with a
// definition list of the test's own, woken in a headless world; a coin manager stands by for
// reward claims.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "achievements/achievement_giver.h"
#include "achievements/achievement_manager.h"
#include "achievements/achievement_stack.h"
#include "achievements/ui_achievement.h"
#include "economy/currency_manager.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/resources.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/headless.h"

namespace wisp::testing {

inline AchievementInfromation Counted(std::string key, float goal, float every, float reward = 0) {
  AchievementInfromation a;
  a.Key = std::move(key);
  a.DisplayName = a.Key;
  a.Progression = true;
  a.ProgressGoal = goal;
  a.NotificationFrequency = every;
  a.CompletionReward = reward;
  return a;
}

inline AchievementInfromation Single(std::string key, float reward = 0, bool secret = false) {
  AchievementInfromation a;
  a.Key = std::move(key);
  a.DisplayName = a.Key;
  a.CompletionReward = reward;
  a.isHiddenFromPlayer = secret;
  return a;
}

class AchievementStoreTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    Resources::SetContentRoots({WISP_CONTENT_DIR_FOR_TESTS});
  }
  void TearDown() override {
    AchievementGiverReset();
    HeadlessTest::TearDown();
  }
  static void AchievementGiverReset() { AchievementGiver::lastAddedLevel = -1; }

  // Builds the store with these definitions; `settings` adjusts it before it wakes.
  AchievementManager& Make(std::vector<AchievementInfromation> list,
                           const std::function<void(AchievementManager&)>& settings = {}) {
    std::string error;
    const Prefab* prefab = Resources::Load("UI/Achievement Manager", error);
    EXPECT_TRUE(prefab) << error;
    InstantiateResult built = TryInstantiate(*prefab, nullptr, /*activate=*/false);
    EXPECT_TRUE(built.errors.empty());
    AchievementManager* store = built.root->GetComponent<AchievementManager>();
    store->AchievementList = std::move(list);
    store->DisplayAchievements = true;
    store->UseFinalAchievement = false;
    store->AchievedSound.clear();
    store->ProgressMadeSound.clear();
    if (settings) settings(*store);
    SceneManager::Get().ActivateBuilt(*built.root);
    return *store;
  }
  CurrencyManager& Coins() {
    Object& o = Object::Create("Coins");
    return o.AddComponent<CurrencyManager>();
  }
  // The texts of the cards in the current stack panel, top first ("title (percent)").
  std::vector<std::string> Cards(AchievementManager& store) {
    std::vector<std::string> out;
    if (RectTransform* panel = store.Stack->GetCurrentStack())
      for (Transform* t : panel->transform().children())
        if (UIAchievement* card = t->gameObject().GetComponent<UIAchievement>();
            card && !t->gameObject().destroyRequested())
          out.push_back(card->ShownText());
    return out;
  }
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
};

}  // namespace wisp::testing
