// The ghost's skins as a player sees them move: every skin of the catalogue plays every state of
// the Ghost controller visibly, a worn accessory rides the body through the hop, and in a level
// the walking ghost bobs, leans into the walk and still leaves footprints.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/game_data_manager.h"
#include "core/level_session.h"
#include "ghost/footprint.h"
#include "ghost/ghost_character.h"
#include "ghost/possessable.h"
#include "ghost/skin_controller.h"
#include "platform/anim/animator.h"
#include "platform/input/input_feed.h"
#include "platform/reflect/instantiate.h"
#include "platform/render/model_renderer.h"
#include "platform/render/shape_renderer.h"
#include "support/game.h"

namespace wisp::testing {
namespace {

class SkinClipsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    options.contentRoots.clear();  // the shipped content
    Launch();
    Step(2);
    ghost = GameManager::get()->currentMainCharacter.As<GhostCharacter>().get();
    ASSERT_TRUE(ghost);
  }
  void RelaunchOn(const std::string& level) {
    options.level = level;
    Relaunch();
    Step(2);
    ghost = GameManager::get()->currentMainCharacter.As<GhostCharacter>().get();
    ASSERT_TRUE(ghost);
  }
  // Where every part of a skin is, relative to the skin's root.
  static std::vector<Vec3> PartPositions(Object& skin) {
    std::vector<Vec3> at;
    std::vector<Transform*> open{&skin.transform()};
    while (!open.empty()) {
      Transform* t = open.back();
      open.pop_back();
      at.push_back(skin.transform().InverseTransformPoint(t->position()));
      for (Transform* c : t->children()) open.push_back(c);
    }
    return at;
  }
  static float LargestMove(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    float most = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) most = std::max(most, glm::length(a[i] - b[i]));
    return most;
  }
  static Transform& Rig(Object& skin) {
    Transform* rig = skin.transform().Find("Rig");
    EXPECT_TRUE(rig) << skin.name() << " has no rig";
    return rig ? *rig : skin.transform();
  }
  static Vec3 WornPiece(SkinController& skin, const std::string& id) {
    for (const Ref<AccessorySkinView>& piece : skin.accessoryList)
      if (piece && piece->accessoryID == id) return piece->transform().position();
    ADD_FAILURE() << "no piece " << id;
    return Vec3(0);
  }
  // A finger on the joystick, dragged `by` pixels from where it came down.
  void HoldJoystick(Vec2 at, Vec2 by) {
    InputFeed::TouchBegin(0, at.x, at.y);
    Step();
    InputFeed::TouchMove(0, at.x + by.x, at.y + by.y);
    Step();
  }

  GhostCharacter* ghost = nullptr;
};

// How the game puts a skin's animator in each state: the walk and the flight from an enemy hold a
// bool, the hop and the house's actions are triggers.
struct StateCue {
  const char* state;
  const char* boolean;
  const char* trigger;
};
constexpr StateCue kCues[] = {
    {"Idle", nullptr, nullptr},     {"Run", "IsRunning", nullptr}, {"SpeedRun", "SpeedRun", nullptr},
    {"Jump", nullptr, "Jump"},      {"Sleep", nullptr, "Sleep"},   {"Eat", nullptr, "Eat"},
    {"Play", nullptr, "Play"},
};

TEST_F(SkinClipsTest, EverySkinMovesInEveryStateOfTheGhost) {
  const std::vector<SkinItemData>& skins = GameDataManager::get()->skinsList;
  ASSERT_GE(skins.size(), 7u);
  for (const SkinItemData& item : skins) {
    SCOPED_TRACE(item.itemID);
    ASSERT_TRUE(item.prefab);
    Object* skin = Instantiate(*item.prefab.prefab);
    ASSERT_TRUE(skin);
    skin->transform().SetPosition({20, 0, 20});
    Step();
    Animator& animator = *skin->GetComponent<Animator>();
    ASSERT_TRUE(animator.runtimeController());
    // Played from its start, the idle float is at its lowest: the rest pose of the body.
    animator.Play("Idle", 0);
    Step();
    const std::vector<Vec3> rest = PartPositions(*skin);
    for (const AnimatorStateDef& state : animator.runtimeController()->states()) {
      const StateCue* cue = nullptr;
      for (const StateCue& c : kCues)
        if (state.name == c.state) cue = &c;
      ASSERT_TRUE(cue) << "no way into " << state.name;
      ASSERT_TRUE(state.clip) << state.name << " plays no clip";
      animator.Play("Idle", 0);
      if (cue->boolean) animator.SetBool(cue->boolean, true);
      if (cue->trigger) animator.SetTrigger(cue->trigger);
      Step(std::max(12, static_cast<int>(state.duration * 0.45f * 60)));  // past the cross-fade, before the hop ends
      EXPECT_EQ(animator.GetCurrentStateName(), state.name);
      EXPECT_GT(LargestMove(rest, PartPositions(*skin)), 0.05f) << state.name << " shows no movement";
      if (cue->boolean) animator.SetBool(cue->boolean, false);
    }
    // The body is drawn: built from a shape, or a model that loaded.
    Transform* body = skin->transform().Find("Rig/Body");
    ASSERT_TRUE(body);
    const ModelRenderer* model = body->gameObject().GetComponent<ModelRenderer>();
    EXPECT_TRUE(body->gameObject().GetComponent<ShapeRenderer>() || (model && model->loadedModel()));
    // Both faces still come and go on the animated body.
    SkinController& faces = *skin->GetComponent<SkinController>();
    faces.SetScaredFace(true);
    EXPECT_TRUE(faces.scaredFace->activeInHierarchy());
    EXPECT_FALSE(faces.normalFace->activeInHierarchy());
    Destroy(*skin);
    Step();
  }
  EXPECT_FALSE(LoggedContaining("which is not below this object"));
}

TEST_F(SkinClipsTest, TheHopSquashesAndStretchesTheBodyAndTheWornHatRidesOnTop) {
  for (AccessoryItemData& a : GameDataManager::get()->accessoryList) a.isCurrent = a.itemID == "tophat";
  ghost->skinController->EnableCurrentAccessory();
  GameManager::get()->StartLevel();
  Step(30);
  Object& skin = ghost->skinController->gameObject();
  const float restHat = WornPiece(*ghost->skinController, "tophat").y - skin.transform().position().y;
  float tallest = 1, flattest = 1, highestHat = restHat, lowestHat = restHat;
  ghost->Jump();
  for (int frame = 0; frame < 24; ++frame) {  // the hop's 0.4 s
    Step();
    const float height = Rig(skin).localScale().y;
    tallest = std::max(tallest, height);
    flattest = std::min(flattest, height);
    const float hat = WornPiece(*ghost->skinController, "tophat").y - skin.transform().position().y;
    highestHat = std::max(highestHat, hat);
    lowestHat = std::min(lowestHat, hat);
  }
  EXPECT_GT(tallest, 1.15f);
  EXPECT_LT(flattest, 0.85f);
  EXPECT_GT(highestHat, restHat + 0.1f) << "the hat stays behind when the body stretches";
  EXPECT_LT(lowestHat, restHat - 0.1f) << "the hat floats when the body squashes";
  Step(30);
  EXPECT_EQ(ghost->animator->GetCurrentStateName(), "Idle");
}

TEST_F(SkinClipsTest, TheWalkingGhostBobsLeansIntoTheWalkAndLeavesFootprints) {
  RelaunchOn("Levels/Level_007");
  GameManager::get()->StartLevel();
  Step(30);
  ASSERT_FALSE(ghost->closestTargetToPossess) << "the finger would possess rather than walk";
  Object& skin = ghost->skinController->gameObject();
  HoldJoystick({540, 600}, {0, 120});
  Step(20);  // up to speed
  ASSERT_EQ(ghost->animator->GetCurrentStateName(), "Run");
  float low = 1e9f, high = -1e9f, lean = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    const Transform& rig = Rig(skin);
    const float y = rig.position().y - skin.transform().position().y;
    low = std::min(low, y);
    high = std::max(high, y);
    lean = std::max(lean, glm::dot(rig.up(), ghost->transform().forward()));
  }
  InputFeed::TouchEnd(0, 540, 720);
  EXPECT_GT(high - low, 0.05f) << "the body does not bob";
  EXPECT_GT(lean, 0.15f) << "the body does not lean into the walk";
  EXPECT_GE(SceneManager::Get().FindObjectsOfType<Footprint>().size(), 2u);
  EXPECT_FALSE(ghost->isPossessing);
  Step(30);
  EXPECT_EQ(ghost->animator->GetCurrentStateName(), "Idle");
}

}  // namespace
}  // namespace wisp::testing
