// The enemy that catches the ghost in its mouth, through the real ghost, trigger volumes and the
// HUD's tap contest played with touches: the catch, the escape and the death at the end of the
// death animation, the swallow on a lost contest, and one catch only when two mouths reach at once.
#include "ghost/skin_controller.h"
#include "core/hud_manager.h"
#include "core/results_manager.h"
#include "minigames/tap_to_scape_minigame.h"
#include "npc/enemy_controller.h"
#include "npc/player_detector.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/input/input_feed.h"
#include "platform/physics/rigidbody.h"
#include "props/props_fixture.h"

namespace wisp {
namespace {

// A contest that the test decides.
struct DecidedContest : TapContest {
  // The callback handed over at the catch. It is empty until a contest starts, so a test can check
  // that first and then call it with the outcome it wants.
  Result pending;
  // Only stores the callback: no panel is shown and no touch is read, so the contest lasts until
  // the test ends it.
  void StarGame(Result onFinish) override { pending = std::move(onFinish); }
};

// Holds a real tap contest on the HUD and a ghost that waits well away from the enemies. A test
// builds enemies near the origin, steps two frames so that they find their detectors, and then
// walks the ghost into a mouth. The catch starts whatever contest the HUD holds at that moment,
// and its outcome decides between escape and swallowing.
class EnemyTest : public testing::PropsFixture {
 protected:
  void SetUp() override {
    PropsFixture::SetUp();
    Object& panel = Object::Create("Tap Minigame");
    panel.SetActive(false);
    contest = &panel.AddComponent<TapToScapeMinigame>();
    hud->tapMinigame = contest;
    // Six units from the origin is outside the detector boxes built below, so nothing is caught
    // before WalkGhostTo.
    ghost = &Ghost(Vec3(0, 0.5f, -6));
  }
  // Builds the hierarchy body, mouth, detector volume, with the controller added once its animator
  // and detector exist. The box is 2 wide around a mouth at height 0.5, so it reaches 1 unit to
  // each side and a ghost at height 0.5 enters it through the middle.
  EnemyController& Enemy(const std::string& name, const Vec3& at) {
    Object& body = Object::Create(name);
    body.transform().SetPosition(at);
    body.AddComponent<Animator>();
    Object& mouth = Object::Create(name + " Mouth");
    mouth.transform().SetParent(&body.transform(), false);
    mouth.transform().SetLocalPosition(Vec3(0, 0.5f, 0));
    Object& volume = Object::Create(name + " Detector");
    volume.transform().SetParent(&mouth.transform(), false);
    BoxCollider& box = volume.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize(Vec3(2));
    volume.AddComponent<PlayerDetector>();
    Object& vfx = Object::Create(name + " Death FX");
    vfx.transform().SetParent(&body.transform(), false);
    // Hidden at first; the death is what shows the effect.
    vfx.SetActive(false);
    EnemyController& enemy = body.AddComponent<EnemyController>();
    enemy.enemyDieVfx = &vfx;
    return enemy;
  }
  // Moves the ghost through its rigidbody, so that entering the volume is noticed by physics. The
  // three frames give the physics step and the trigger message time to happen.
  void WalkGhostTo(const Vec3& at) {
    ghost->GetComponent<Rigidbody>()->MovePosition(at);
    Step(3);
  }
  void Tap() {
    InputFeed::TouchBegin(1, 540, 300);
    Step();
    InputFeed::TouchEnd(1);
    Step();
  }
  // Counts catches by their log line. The odd spelling is part of the text searched for and has to
  // match what is logged, or the count stays at 0.
  size_t Catches() const {
    size_t n = 0;
    for (const auto& l : log) n += l.find("Settings atatcking state") != std::string::npos;
    return n;
  }

  TapToScapeMinigame* contest = nullptr;
  GhostCharacter* ghost = nullptr;
};

TEST_F(EnemyTest, AnEnemyStartsWithItsDetectorAndCatchesTheGhostThatWalksIn) {
  EnemyController& enemy = Enemy("Blob", Vec3(0, 0, 0));
  Step(2);
  ASSERT_TRUE(enemy.hasDetector);
  // The link has to go both ways, since the detector reports to the enemy that owns it.
  EXPECT_EQ(enemy.selfDetector->parentEnemy.get(), &enemy);
  EXPECT_EQ(Catches(), 0u);
  WalkGhostTo(Vec3(0, 0.5f, 0));
  EXPECT_EQ(Catches(), 1u);
  EXPECT_TRUE(ghost->isBeingAbsorbed);
  EXPECT_TRUE(enemy.selfDetector->isAttacking);
  EXPECT_TRUE(contest->isPlaying);
  EXPECT_TRUE(enemy.selfAnimator->GetBool("IsAbsorbing"));
  EXPECT_FALSE(enemy.selfAnimator->GetBool("IsMoving"));
}

TEST_F(EnemyTest, WhileAbsorbedTheGhostCannotPossessWhatIsBesideIt) {
  Enemy("Blob", Vec3(0, 0, 0));
  Possessable& ball = Thing("Ball", Vec3(0.8f, 0.5f, 0));
  Step(2);
  WalkGhostTo(Vec3(0, 0.5f, 0));
  ASSERT_TRUE(ghost->isBeingAbsorbed);
  // Even if this touch also counts as a contest tap, one is not enough to escape, so the ghost is
  // still held while possession is tried.
  InputFeed::TouchBegin(0, 900, 300);
  Step();
  InputFeed::TouchEnd(0);
  Step(30);
  EXPECT_FALSE(ghost->isPossessing);
  EXPECT_FALSE(ball.isPossessed);
}

TEST_F(EnemyTest, TheCaughtGhostShowsItsScaredFaceUntilItEscapes) {
  Object& skin = Object::Create("Skin");
  skin.transform().SetParent(&ghost->transform(), false);
  auto& looks = skin.AddComponent<SkinController>();
  Object& normal = Object::Create("Normal Face");
  Object& scared = Object::Create("Scared Face");
  scared.SetActive(false);
  looks.normalFace = &normal;
  looks.scaredFace = &scared;
  ghost->skinController = &looks;
  Enemy("Blob", Vec3(0, 0, 0));
  Step(2);
  WalkGhostTo(Vec3(0, 0.5f, 0));
  EXPECT_TRUE(scared.activeSelf());
  EXPECT_FALSE(normal.activeSelf());
  // Three quick taps win with the default numbers: 200 + 3 * 50 is 350, less about one unit of
  // slide, where 300 is enough.
  for (int i = 0; i < 3; ++i) Tap();
  EXPECT_FALSE(scared.activeSelf());
  EXPECT_TRUE(normal.activeSelf());
}

// Winning does several things at once: it sets the Die trigger, frees the ghost and switches the
// detector off. Hiding the enemy is left to the end event of the death animation. This animator
// has no controller, so the test sends that event itself.
TEST_F(EnemyTest, EscapingPlaysDieAndTheEnemyGoesOnlyAtTheEndOfItsDeathAnimation) {
  EnemyController& enemy = Enemy("Blob", Vec3(0, 0, 0));
  Step(2);
  WalkGhostTo(Vec3(0, 0.5f, 0));
  for (int i = 0; i < 3; ++i) Tap();
  EXPECT_FALSE(contest->isPlaying);
  EXPECT_TRUE(enemy.selfAnimator->IsTriggerSet("Die"));
  EXPECT_FALSE(ghost->isBeingAbsorbed);
  EXPECT_FALSE(enemy.selfDetector->gameObject().activeSelf()) << "the enemy never catches again";
  Step(60);
  EXPECT_TRUE(enemy.gameObject().activeSelf()) << "still there while its death animation plays";
  Object* vfx = enemy.enemyDieVfx.get();
  enemy.AfterDieAnimationEffects();  // the end event of the death animation
  EXPECT_FALSE(enemy.gameObject().activeSelf());
  EXPECT_TRUE(vfx->activeSelf());
  // The effect has to leave the enemy before the enemy is hidden. As a child it would vanish with
  // its parent, although its own activeSelf would still be true.
  EXPECT_EQ(vfx->transform().parent(), nullptr);
  // Escaping does not finish the level.
  EXPECT_FALSE(LoggedContaining("OnGameFinished"));
}

TEST_F(EnemyTest, WithTheShippedAnimatorTheDeathAnimationsEndHidesTheEnemy) {
  EnemyController& enemy = Enemy("Blob", Vec3(0, 0, 0));
  // With a real controller the end event comes from the animation, not from the test.
  enemy.GetComponent<Animator>()->SetController(AnimatorController::Load("Enemy"));
  Step(2);
  WalkGhostTo(Vec3(0, 0.5f, 0));
  for (int i = 0; i < 3; ++i) Tap();
  ASSERT_FALSE(contest->isPlaying);
  // 40 frames are 0.67 s, before the end at 0.8 s; the 15 after them make 0.92 s.
  Step(40);  // the death takes 0.8 s
  EXPECT_TRUE(enemy.gameObject().activeSelf());
  Step(15);
  EXPECT_FALSE(enemy.gameObject().activeSelf());
  EXPECT_TRUE(enemy.enemyDieVfx->activeSelf());
}

TEST_F(EnemyTest, LosingTheContestSwallowsTheGhostAndLosesTheLevel) {
  Object& panel = Object::Create("Decided");
  auto& decided = panel.AddComponent<DecidedContest>();
  // Replaces the real contest before the catch. That one cannot be lost by waiting, because its
  // marker just rests at 0, so the loss has to come from the test.
  hud->tapMinigame = &decided;
  EnemyController& enemy = Enemy("Blob", Vec3(0, 0, 0));
  Step(2);
  WalkGhostTo(Vec3(0, 0.5f, 0));
  ASSERT_TRUE(decided.pending);
  Step(20);
  decided.pending(false);
  EXPECT_TRUE(LoggedContaining("OnGameFinishedFalse"));
  Transform* mouth = enemy.selfDetector->transform().parent();
  // The ghost is attached to the mouth within the callback; the shrinking to nothing and the
  // swelling take the frames that follow.
  EXPECT_EQ(ghost->transform().parent(), mouth);
  Step(40);
  EXPECT_NEAR(ghost->transform().localScale().x, 0, 1e-4);
  EXPECT_NEAR(enemy.transform().localScale().x, 1.2f, 1e-3) << "the enemy swells with its meal";
  EXPECT_FALSE(enemy.selfAnimator->GetBool("IsAbsorbing"));
}

TEST_F(EnemyTest, ALostEscapeShowsTheLoseScreenThreeQuartersOfASecondAfterTheResult) {
  Object& screens = Object::Create("Results");
  auto& results = screens.AddComponent<ResultsManager>();
  Object& lose = Object::Create("Lose Screen");
  lose.transform().SetParent(&screens.transform(), false);
  lose.SetActive(false);
  results.loseScreen = &lose;
  // The screen is reached through the game manager, so it must know the results object before the
  // contest is lost.
  gm->resultsManager = &results;
  Object& panel = Object::Create("Decided");
  auto& decided = panel.AddComponent<DecidedContest>();
  hud->tapMinigame = &decided;
  Enemy("Blob", Vec3(0, 0, 0));
  Step(2);
  WalkGhostTo(Vec3(0, 0.5f, 0));
  ASSERT_TRUE(decided.pending);
  decided.pending(false);
  Step(44);  // 0.73 s
  EXPECT_FALSE(lose.activeSelf());
  // Frame 46 is 0.77 s, just past the 0.75 s delay, where frame 44 was just before it.
  Step(2);
  EXPECT_TRUE(lose.activeSelf());
}

TEST_F(EnemyTest, TwoMouthsReachedAtOnceCatchTheGhostOnce) {
  Enemy("Left", Vec3(-0.5f, 0, 0));
  Enemy("Right", Vec3(0.5f, 0, 0));
  Step(2);
  // The boxes span -1.5 to 0.5 and -0.5 to 1.5 in x, so a ghost at 0 is in both. Only one enemy
  // may take it, or two contests would be started for one ghost.
  WalkGhostTo(Vec3(0, 0.5f, 0));
  EXPECT_EQ(Catches(), 1u);
}

TEST_F(EnemyTest, AnEnemyWithoutADetectorNeverAttacks) {
  Object& body = Object::Create("Harmless");
  // This body has no Animator either, so starting up must cope without both.
  EnemyController& enemy = body.AddComponent<EnemyController>();
  Step(2);
  EXPECT_FALSE(enemy.hasDetector);
  WalkGhostTo(Vec3(0, 0.5f, 0));
  EXPECT_FALSE(ghost->isBeingAbsorbed);
}

}  // namespace
}  // namespace wisp
