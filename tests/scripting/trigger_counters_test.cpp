// Trigger areas of the scripting kit driven by real bodies moving in and out through the physics
// step: the multiple trigger, the staying count and the ghost-only trigger.
#include "ghost/ghost_character.h"
#include "platform/physics/physics.h"
#include "scripting/level_fixture.h"
#include "scripting/multi_trigger.h"
#include "scripting/player_trigger.h"
#include "scripting/staying_trigger_count.h"

namespace wisp {
namespace {

// Each test builds its movers and one area, runs a frame so that they are in play, and then uses
// Enter and Leave for the visits.
class TriggerCountersTest : public testing::LevelFixture {
 protected:
  // A kinematic box that code moves around (far from the area to begin with).
  Collider& Mover(const std::string& name) {
    Object& o = Object::Create(name);
    // The object is moved away before it gets its body and collider, so no test begins with a
    // contact at the origin.
    o.transform().SetPosition(kAway);
    Rigidbody& body = o.AddComponent<Rigidbody>();
    // A kinematic body is not pulled by gravity or pushed by contacts, so it stays where Enter and
    // Leave put it.
    body.SetIsKinematic(true);
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.SetSize(Vec3(0.5f));
    return box;
  }
  template <class C>
  C& Area() {
    // The area is never moved after creation, and Enter brings movers to the origin to meet it.
    // Its box of size 2 is far smaller than the 50 units to kAway.
    Object& o = Object::Create("Area");
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize(Vec3(2));
    return o.AddComponent<C>();
  }
  // Two frames always hold a physics step (0.02 s) that sees the move.
  void Enter(Collider& c) {
    c.transform().SetPosition(Vec3(0));
    Step(2);
  }
  void Leave(Collider& c) {
    c.transform().SetPosition(kAway);
    Step(2);
  }
  static constexpr Vec3 kAway{0, 0, 50};
};

Reaction Entry(Collider& c) {
  Reaction r;
  r.collider = &c;
  return r;
}

TEST_F(TriggerCountersTest, EachEntryOfAMultipleTriggerFiresOnceOnItsCollidersFirstEntry) {
  Collider& x = Mover("X");
  Collider& y = Mover("Y");
  Collider& z = Mover("Z");
  MultiTrigger& trigger = Area<MultiTrigger>();
  trigger.reactionList = {Entry(x), Entry(y), Entry(x)};
  // The probes go on the list's own elements, after the assignment, because the entries in braces
  // are copied into the list.
  WireProbe(trigger.reactionList[0].OnCollide, "x1");
  WireProbe(trigger.reactionList[1].OnCollide, "y");
  WireProbe(trigger.reactionList[2].OnCollide, "x2");
  Step();
  Enter(z);  // named by no entry
  EXPECT_TRUE(probe->calls.empty());
  Enter(x);
  EXPECT_EQ(probe->Names(), (std::vector<std::string>{"x1", "x2"}));
  // Both entries for x fired on the same contact, in list order, and were removed. Of three
  // entries only y's is left.
  ASSERT_EQ(trigger.reactionList.size(), 1u);
  Leave(x);
  Enter(x);
  EXPECT_EQ(probe->Names(), (std::vector<std::string>{"x1", "x2"}));
  Enter(y);
  Leave(y);
  Enter(y);
  EXPECT_EQ(probe->Names(), (std::vector<std::string>{"x1", "x2", "y"}));
  EXPECT_TRUE(trigger.reactionList.empty());
}

TEST_F(TriggerCountersTest, StayingTimeAddsUpOverSeparateVisits) {
  Collider& visitor = Mover("Visitor");
  Collider& other = Mover("Other");
  StayingTriggerCount& area = Area<StayingTriggerCount>();
  // Only this collider counts. Other enters first and stays inside for the whole test without
  // raising an event or using up time.
  area.reactionCollider = &visitor;
  area.countdown = 5;
  WireProbe(area.onTriggerEnter, "enter");
  WireProbe(area.onTriggerExit, "exit");
  WireProbe(area.OnCountDone, "done");
  Step();
  Enter(other);
  EXPECT_TRUE(probe->calls.empty());
  Enter(visitor);
  EXPECT_TRUE(area.isInContact);
  // 180 frames of 1/60 s are 3 s, so 5 goes down to about 2. The tolerance of 0.05 s, three
  // frames, takes in the frames spent by Enter and Leave.
  Step(180);
  Leave(visitor);
  EXPECT_NEAR(area.countdown, 2, 0.05);
  Step(120);  // outside: the count waits
  EXPECT_NEAR(area.countdown, 2, 0.05);
  Enter(visitor);
  // With Enter's two frames this is 117 frames, or 1.95 s of the 2 s left. Ten more frames make
  // about 2.12 s and fill the count.
  Step(115);
  EXPECT_FALSE(area.isFull);
  Step(10);
  EXPECT_TRUE(area.isFull);
  // The second "exit" comes while the visitor is still inside: filling the count raises it, just
  // before "done". The later visit adds nothing, so the total stays at five.
  EXPECT_EQ(probe->Names(), (std::vector<std::string>{"enter", "exit", "enter", "exit", "done"}));
  Leave(visitor);
  Enter(visitor);
  EXPECT_EQ(probe->Names().size(), 5u);
}

TEST_F(TriggerCountersTest, AStayingCountWithoutSpeedNeverCompletes) {
  Collider& visitor = Mover("Visitor");
  StayingTriggerCount& area = Area<StayingTriggerCount>();
  area.reactionCollider = &visitor;
  area.countdown = 0.1f;
  area.decrementSpeed = 0;
  Step();
  Enter(visitor);
  // Two seconds are twenty times the countdown, so only the zero speed can keep it from
  // completing.
  Step(120);
  EXPECT_FALSE(area.isFull);
  EXPECT_FLOAT_EQ(area.countdown, 0.1f);
}

TEST_F(TriggerCountersTest, ThePlayerTriggerFiresForTheGhostOnlyAndEveryTime) {
  Collider& ghostCollider = Mover("Ghost");
  GhostCharacter& ghost = ghostCollider.gameObject().AddComponent<GhostCharacter>();
  ghost.selfCollider = &ghostCollider;
  gm->currentMainCharacter = &ghost;
  Collider& possessedCrate = Mover("Crate");
  PlayerTrigger& trigger = Area<PlayerTrigger>();
  WireProbe(trigger.OnTrigger, "ghost");
  Step();
  // The crate is not taken out again, so it is still in the area during the ghost's visits and
  // must add nothing to their count.
  Enter(possessedCrate);
  EXPECT_EQ(probe->Count("ghost"), 0);
  for (int visit = 0; visit < 3; ++visit) {
    Enter(ghostCollider);
    Leave(ghostCollider);
  }
  EXPECT_EQ(probe->Count("ghost"), 3);
}

}  // namespace
}  // namespace wisp
