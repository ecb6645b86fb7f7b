// The people's counted reactions: the scare count, the animator triggers, the knock-out with its
// stars and AfterKO, the pose and the coin bursts, call by call.
#include <functional>

#include "npc/npc_test_support.h"

namespace wisp {
namespace {

using testing::PeopleTest;

// Checks how a person answers repeated scares: the count that runs down, the animation triggers,
// the knock-out and the coins. A table of reactions is run through one shared test that makes the
// same call four times, from three scares left down to -1, and compares each call with its row.
// The tests after it cover what the table cannot show, such as delays, a person already lying, a
// person without stars, and the animation a person starts in. AfterKO is counted through a probe
// wired to the event.
struct CountedCase {
  const char* name;
  std::function<void(NPCBehaviour&)> react;
  std::vector<std::vector<std::string>> triggers;  // per call
  std::vector<int> knockOuts;                      // AfterKO firings so far, after each call
  bool stars;                                      // shown after the four calls
  NPCPose pose;                                    // after the four calls
  float coinHeight;                                // above the person; negative: no coins
};

class CountedReactionTest : public PeopleTest, public ::testing::WithParamInterface<CountedCase> {};

TEST_P(CountedReactionTest, FourCallsOnAStandingPersonWithThreeScaresLeft) {
  const CountedCase& c = GetParam();
  NPCBehaviour& person = Spawn(Vec3(2, 0, 1));
  WireProbe(person.AfterKO, "ko");
  for (int call = 0; call < 4; ++call) {
    // Only coins added by this call are checked, so the number before it marks where the new burst
    // begins in the list.
    const size_t coinsBefore = Coins().size();
    const Vec3 at = person.transform().position();
    c.react(person);
    // Runs 2, 1, 0, -1: the count goes on below zero, and the fourth call shows what a reaction
    // does there.
    EXPECT_EQ(person.scaresToGetKO, 2 - call);
    EXPECT_EQ(TakeTriggers(person), c.triggers[call]) << "call " << call + 1;
    EXPECT_EQ(probe->Count("ko"), c.knockOuts[call]) << "call " << call + 1;
    const auto coins = Coins();
    if (c.coinHeight < 0) {
      EXPECT_EQ(coins.size(), coinsBefore);
    } else {
      const size_t burst = coins.size() - coinsBefore;
      // A burst has two to four coins, all of them at one point above the person.
      EXPECT_GE(burst, 2u);
      EXPECT_LE(burst, 4u);
      for (size_t i = coinsBefore; i < coins.size(); ++i) {
        const Vec3 p = coins[i]->transform().position();
        EXPECT_NEAR(p.x, at.x, 1e-4);
        EXPECT_NEAR(p.y, at.y + c.coinHeight, 1e-4);
        EXPECT_NEAR(p.z, at.z, 1e-4);
      }
    }
    Step();
  }
  EXPECT_EQ(person.stunParticles->activeSelf(), c.stars);
  // The log line goes with the stars: it must be there when they show and missing when they do
  // not.
  EXPECT_EQ(LoggedContaining("Showing Particles"), c.stars);
  EXPECT_EQ(person.currentPose, c.pose);
}

using T = std::vector<std::string>;
// The third call brings the count to 0 and knocks the person out. What the fourth does at -1
// differs: FallBackwards, FallAlreadyRotated and BodyHit fire AfterKO again, while HeadCrash on a
// lying person plays only the lying hit, and ScaryJump fires only at exactly 0. ScaryJump also
// shows no stars, and FallAlreadyRotated leaves the pose at Standing, so a later hit would not see
// that person as lying.
INSTANTIATE_TEST_SUITE_P(
    Reactions, CountedReactionTest,
    ::testing::Values(
        CountedCase{"FallBackwards", [](NPCBehaviour& p) { p.REACT_FallBackwards(); },
                    {T{"BackwardsFall"}, T{"BackwardsFall"}, T{"BackwardsFall"}, T{"BackwardsFall"}},
                    {0, 0, 1, 2}, true, NPCPose::LyingDown, 2},
        CountedCase{"HeadCrash", [](NPCBehaviour& p) { p.REACT_HeadCrash(); },
                    {T{"HeadCrash"}, T{"HeadCrash"}, T{"BackwardsFall"}, T{"HitWhileLying"}},
                    {0, 0, 1, 1}, true, NPCPose::LyingDown, 2},
        CountedCase{"FallAlreadyRotated", [](NPCBehaviour& p) { p.REACT_FallAlreadyRotated(); },
                    {T{"FallNoRotation"}, T{"FallNoRotation"}, T{"FallNoRotation"}, T{"FallNoRotation"}},
                    {0, 0, 1, 2}, true, NPCPose::Standing, 2},
        CountedCase{"BodyHit", [](NPCBehaviour& p) { p.REACT_BodyHit(nullptr); },
                    {T{}, T{}, T{"BackwardsFall"}, T{"HitWhileLying"}}, {0, 0, 1, 2}, true, NPCPose::LyingDown,
                    -1},
        CountedCase{"ScaryJumpAtOnce", [](NPCBehaviour& p) { p.REACT_ScaryJump(0); },
                    {T{"ScaryJump"}, T{"ScaryJump"}, T{"ScaryJump"}, T{"ScaryJump"}}, {0, 0, 1, 1}, false,
                    NPCPose::Standing, 0}),
    [](const ::testing::TestParamInfo<CountedCase>& info) { return std::string(info.param.name); });

TEST_F(PeopleTest, AHeadCrashOnALyingPersonPlaysTheLyingHit) {
  NPCBehaviour& person = Spawn();
  person.currentPose = NPCPose::LyingDown;
  // Two scares are still left, but the lying pose decides the animation before the count does.
  person.REACT_HeadCrash();
  EXPECT_EQ(TakeTriggers(person), (std::vector<std::string>{"HitWhileLying"}));
  person.REACT_BodyHit(nullptr);
  EXPECT_EQ(TakeTriggers(person), (std::vector<std::string>{"HitWhileLying"}));
  // Both hits count on a lying person as well: 3 - 2 = 1.
  EXPECT_EQ(person.scaresToGetKO, 1);
}

TEST_F(PeopleTest, ABodyHitOnAFreshPersonChangesNothingVisible) {
  NPCBehaviour& person = Spawn();
  // Standing and with scares left, a body hit only lowers the count; it sets no trigger.
  person.REACT_BodyHit(&person.gameObject());
  Step();
  EXPECT_EQ(person.scaresToGetKO, 2);
  EXPECT_TRUE(TakeTriggers(person).empty());
  EXPECT_EQ(person.selfAnimator->GetCurrentStateName(), "Idle");
  EXPECT_EQ(person.currentPose, NPCPose::Standing);
}

TEST_F(PeopleTest, ADelayedScaryJumpPaysAtOnceHopsLaterAndNeverKnocksOut) {
  NPCBehaviour& person = Spawn();
  person.scaresToGetKO = 1;
  WireProbe(person.AfterKO, "ko");
  // The delay of one second holds back the hop alone. The count and the coins change within the
  // call, and reaching 0 this way does not knock the person out.
  person.REACT_ScaryJump(1);
  EXPECT_EQ(person.scaresToGetKO, 0);
  EXPECT_FALSE(Coins().empty());
  EXPECT_TRUE(TakeTriggers(person).empty());
  Step(58);
  EXPECT_TRUE(TakeTriggers(person).empty());
  EXPECT_FLOAT_EQ(person.transform().position().y, 0);
  EXPECT_EQ(person.selfAnimator->GetCurrentStateName(), "Idle");
  Step(3);
  EXPECT_EQ(person.selfAnimator->GetCurrentStateName(), "ScaryJump");
  // Frame 75 is a quarter of a second into a hop of about half a second, so the person is near its
  // highest point; by frame 91 it is down again.
  Step(14);
  EXPECT_NEAR(person.transform().position().y, NPCBehaviour::kHopHeight, 0.05);
  Step(16);
  EXPECT_NEAR(person.transform().position().y, 0, 1e-4);
  // Down to -1 by a scare at once: no knock-out either, and no stars.
  person.REACT_ScaryJump(0);
  Step(60);
  EXPECT_EQ(person.scaresToGetKO, -1);
  EXPECT_EQ(probe->Count("ko"), 0);
  EXPECT_FALSE(person.stunParticles->activeSelf());
}

TEST_F(PeopleTest, AScaryJumpThatKnocksOutRunsTenUnitsBackAfterHalfASecond) {
  NPCBehaviour& person = Spawn(Vec3(1, 0, 3));
  person.scaresToGetKO = 1;
  WireProbe(person.AfterKO, "ko");
  person.REACT_ScaryJump(0);
  EXPECT_EQ(probe->Count("ko"), 1);  // at once
  EXPECT_FALSE(person.stunParticles->activeSelf());
  TakeTriggers(person);
  // The knock-out fires at once, but the run waits for 30 frames; the checks at 29 and 31 lie on
  // either side. The hop meanwhile changes only the height, so z is still 3.
  Step(29);
  EXPECT_FLOAT_EQ(person.transform().localPosition().z, 3);
  EXPECT_NE(person.selfAnimator->GetCurrentStateName(), "ScaredRun");
  Step(2);
  EXPECT_EQ(person.selfAnimator->GetCurrentStateName(), "ScaredRun");
  Step(60 * 4);
  // Ten units back from 3 is -7, with x unchanged.
  EXPECT_NEAR(person.transform().localPosition().z, -7, 1e-3);
  EXPECT_NEAR(person.transform().localPosition().x, 1, 1e-4);
  EXPECT_EQ(probe->Count("ko"), 1);
}

TEST_F(PeopleTest, SetKOShowsStarsAndFiresAfterKOWithoutCounting) {
  NPCBehaviour& person = Spawn();
  WireProbe(person.AfterKO, "ko");
  person.SetKO();
  person.SetKO();
  EXPECT_EQ(probe->Count("ko"), 2);
  EXPECT_TRUE(person.stunParticles->activeSelf());
  // SetKO leaves the count at its initial 3, and it fires AfterKO on each call, even for a person
  // already knocked out.
  EXPECT_EQ(person.scaresToGetKO, 3);
  EXPECT_TRUE(Logged("Showing Particles"));
}

TEST_F(PeopleTest, APersonWithoutStarsIsKnockedOutQuietly) {
  NPCBehaviour& person = Spawn();
  // An empty reference must skip the stars and their log line but not AfterKO, which level events
  // depend on.
  person.stunParticles = Ref<Object>();
  WireProbe(person.AfterKO, "ko");
  person.scaresToGetKO = 1;
  person.REACT_FallBackwards();
  EXPECT_EQ(probe->Count("ko"), 1);
  EXPECT_FALSE(LoggedContaining("Showing Particles"));
}

TEST_F(PeopleTest, TheLevelStartFiresThePersonsOwnStartList) {
  NPCBehaviour& person = Spawn();
  WireProbe(person.OnLeveLStart, "start");
  EXPECT_EQ(probe->Count("start"), 0);
  // The person has to be listening to the game manager by now; its own list is run from there.
  gm->StartLevel();
  EXPECT_EQ(probe->Count("start"), 1);
}

TEST_F(PeopleTest, ThePersonStartsInItsInitialAnimationOrTheOverride) {
  struct Case {
    InitialAnimation initial;
    std::string override;
    std::string state;
  };
  // The last case sets both fields: the override wins, so the person starts in SitKicking and not
  // in Hitting.
  for (const Case& c : {Case{InitialAnimation::Terrified, "", "Terrified"}, Case{InitialAnimation::Crouched, "", "Crouched"},
                        Case{InitialAnimation::None, "", "Idle"}, Case{InitialAnimation::Hitting, "SitKicking", "SitKicking"}}) {
    const Prefab* person = Resources::Load("People/Person");
    Object* o = Instantiate(*person, &level->transform());
    NPCBehaviour& npc = *o->GetComponent<NPCBehaviour>();
    // Both fields have to be set before the first step, because that is when the person starts and
    // picks its animation.
    npc.initialAnimation = c.initial;
    npc.overrideInitialAnimation = c.override;
    Step();
    EXPECT_EQ(npc.selfAnimator->GetCurrentStateName(), c.state);
  }
}

}  // namespace
}  // namespace wisp
