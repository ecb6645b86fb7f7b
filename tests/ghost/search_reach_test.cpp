// What the ghost's search collects: colliders that carry a possessable on their own object and
// touch the search sphere, wherever they are and however they got there.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "ghost_fixture.h"

namespace wisp::testing {
namespace {

// A floating ghost at the origin: its search sphere of radius 1 is centred at (0, 0.5, 0).
class SearchReachTest : public GhostTest {
 public:
  // A possessable ball of radius 0.1.
  static Possessable& Thing(const std::string& name, const Vec3& at) { return MakePossessable(name, at); }

 protected:
  void SetUp() override {
    GhostTest::SetUp();
    MakeFloatingGhost();
    ghost->GetBody()->SetIsKinematic(true);  // stays exactly at the origin
  }
  int TimesCollected(const Possessable& p) const {
    return static_cast<int>(std::count_if(ghost->possessableList.begin(), ghost->possessableList.end(),
                                          [&](const Ref<Possessable>& e) { return e.get() == &p; }));
  }
};

struct ReachCase {
  const char* name;
  // Builds the thing near the ghost and returns the possessable to look for.
  Possessable& (*make)();
  int collected;  // times the possessable is in the list after a frame
};

Possessable& OwnCollider() { return SearchReachTest::Thing("Ball", {0.6f, 0.5f, 0}); }
Possessable& OnlyAChildHasACollider() {
  Possessable& p = SearchReachTest::Thing("Far", {5, 0.5f, 0});
  Object& child = Object::Create("Part");
  child.transform().SetParent(&p.transform());
  child.transform().SetPosition({0.6f, 0.5f, 0});
  child.AddComponent<SphereCollider>().SetRadius(0.1f);
  return p;
}
Possessable& TwoCollidersOnItsObject() {
  Possessable& p = SearchReachTest::Thing("Ball", {0.6f, 0.5f, 0});
  p.gameObject().AddComponent<BoxCollider>().SetSize(Vec3(0.2f));
  return p;
}
// A body whose own collider is in reach and whose child's part of the same shape is not.
Possessable& BodyWithItsColliderInReach() {
  Possessable& p = SearchReachTest::Thing("Cart", {0.6f, 0.5f, 0});
  p.gameObject().AddComponent<Rigidbody>().SetUseGravity(false);
  Object& wheel = Object::Create("Wheel");
  wheel.transform().SetParent(&p.transform());
  wheel.transform().SetLocalPosition({4, 0, 0});
  wheel.AddComponent<SphereCollider>().SetRadius(0.1f);
  return p;
}
// The same body turned round: only the child's part is in reach, and it has no marker.
Possessable& BodyWithOnlyAChildPartInReach() {
  Possessable& p = SearchReachTest::Thing("Cart", {4.6f, 0.5f, 0});
  p.gameObject().AddComponent<Rigidbody>().SetUseGravity(false);
  Object& wheel = Object::Create("Wheel");
  wheel.transform().SetParent(&p.transform());
  wheel.transform().SetLocalPosition({-4, 0, 0});
  wheel.AddComponent<SphereCollider>().SetRadius(0.1f);
  return p;
}
Possessable& ATriggerCollider() {
  Possessable& p = SearchReachTest::Thing("Zone", {0.6f, 0.5f, 0});
  p.GetComponent<SphereCollider>()->SetIsTrigger(true);
  return p;
}
Possessable& ABoxJustTouching() {
  Object& o = Object::Create("Crate");
  o.transform().SetPosition({1.4f, 0.5f, 0});  // its near face 0.9 from the centre
  o.AddComponent<BoxCollider>().SetSize(Vec3(1));
  o.AddComponent<Outline>();
  return o.AddComponent<Possessable>();
}
Possessable& ABoxJustOutOfReach() {
  Possessable& p = ABoxJustTouching();
  p.transform().SetPosition({1.6f, 0.5f, 0});
  return p;
}
Possessable& AMarkerTurnedOff() {
  Possessable& p = SearchReachTest::Thing("Ball", {0.6f, 0.5f, 0});
  p.SetEnabled(false);  // the collider is what the search finds
  return p;
}
Possessable& AnInactiveObject() {
  Possessable& p = SearchReachTest::Thing("Ball", {0.6f, 0.5f, 0});
  p.gameObject().SetActive(false);
  return p;
}
Possessable& AColliderTurnedOff() {
  Possessable& p = SearchReachTest::Thing("Ball", {0.6f, 0.5f, 0});
  p.GetComponent<SphereCollider>()->SetEnabled(false);
  return p;
}
// Two markers on one object: the collider stands for the first.
Possessable& TheSecondMarkerOfAnObject() {
  Possessable& first = SearchReachTest::Thing("Ball", {0.6f, 0.5f, 0});
  return first.gameObject().AddComponent<Possessable>();
}
Possessable& TheFirstMarkerOfAnObject() {
  Possessable& first = SearchReachTest::Thing("Ball", {0.6f, 0.5f, 0});
  first.gameObject().AddComponent<Possessable>();
  return first;
}
// Built under an inactive holder, so it wakes only when the holder is activated.
Possessable& WokenLater() {
  Object& holder = Object::Create("Holder");
  holder.SetActive(false);
  Object& o = Object::Create("Ball");
  o.transform().SetParent(&holder.transform());
  o.transform().SetPosition({0.6f, 0.5f, 0});
  o.AddComponent<SphereCollider>().SetRadius(0.1f);
  o.AddComponent<Outline>();
  Possessable& p = o.AddComponent<Possessable>();
  holder.SetActive(true);
  return p;
}

// Each case alone, and in a level crowded with possessables far away (the search then looks
// through the colliders in reach rather than asking each possessable's).
class SearchReachCaseTest : public SearchReachTest,
                            public ::testing::WithParamInterface<std::tuple<ReachCase, bool>> {
 protected:
  const ReachCase& Case() const { return std::get<0>(GetParam()); }
  void Crowd() const {
    if (!std::get<1>(GetParam())) return;
    for (size_t i = 0; i <= GhostCharacter::kMaxAskedPossessables; ++i)
      Thing("Far Away", {20 + static_cast<float>(i % 20), 0.5f, static_cast<float>(i / 20)});
  }
};

INSTANTIATE_TEST_SUITE_P(
    Things, SearchReachCaseTest,
    ::testing::Combine(::testing::Values(ReachCase{"OwnCollider", &OwnCollider, 1},
                      ReachCase{"OnlyAChildHasACollider", &OnlyAChildHasACollider, 0},
                      ReachCase{"TwoCollidersOnItsObject", &TwoCollidersOnItsObject, 2},
                      ReachCase{"BodyWithItsColliderInReach", &BodyWithItsColliderInReach, 1},
                      ReachCase{"BodyWithOnlyAChildPartInReach", &BodyWithOnlyAChildPartInReach, 0},
                      ReachCase{"ATriggerCollider", &ATriggerCollider, 1},
                      ReachCase{"ABoxJustTouching", &ABoxJustTouching, 1},
                      ReachCase{"ABoxJustOutOfReach", &ABoxJustOutOfReach, 0},
                      ReachCase{"AMarkerTurnedOff", &AMarkerTurnedOff, 1},
                      ReachCase{"AnInactiveObject", &AnInactiveObject, 0},
                      ReachCase{"AColliderTurnedOff", &AColliderTurnedOff, 0},
                      ReachCase{"TheSecondMarkerOfAnObject", &TheSecondMarkerOfAnObject, 0},
                      ReachCase{"TheFirstMarkerOfAnObject", &TheFirstMarkerOfAnObject, 1},
                      ReachCase{"WokenLater", &WokenLater, 1}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<ReachCase, bool>>& info) {
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "InACrowd" : "");
    });

TEST_P(SearchReachCaseTest, CollectsThingsByTheCollidersOnTheirOwnObject) {
  Crowd();
  Possessable& p = Case().make();
  Steps(1);
  EXPECT_EQ(TimesCollected(p), Case().collected);
  EXPECT_EQ(ghost->closestTargetToPossess.get() == &p, Case().collected > 0);
}

TEST_F(SearchReachTest, AThingTheStepJustMovedIntoReachIsTheTargetThatFrame) {
  Possessable& ball = MakePossessable("Ball", {2.2f, 0.5f, 0});
  Rigidbody& body = ball.gameObject().AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  Steps(1);
  EXPECT_FALSE(ghost->closestTargetToPossess);
  body.SetVelocity({-75, 0, 0});  // 1.5 units in the next step: 0.7 from the centre
  Steps(1);
  ASSERT_LT(ball.transform().position().x, 1.0f);
  EXPECT_EQ(ghost->closestTargetToPossess.get(), &ball);
  body.SetVelocity({75, 0, 0});  // and out again
  Steps(1);
  EXPECT_FALSE(ghost->closestTargetToPossess);
}

TEST_F(SearchReachTest, ThingsMadeGoneOrMadeImmuneLeaveTheSearchAtOnce) {
  Possessable& near = MakePossessable("Near", {0.3f, 0.5f, 0});
  Possessable& far = MakePossessable("Far", {0.8f, 0.5f, 0});
  Steps(1);
  EXPECT_EQ(ghost->closestTargetToPossess.get(), &near);
  near.SetInmunneToPossesion();
  Steps(1);
  EXPECT_EQ(ghost->closestTargetToPossess.get(), &far);
  Destroy(far.gameObject());
  Steps(1);  // destroyed at the end of this frame
  Steps(1);
  EXPECT_FALSE(ghost->closestTargetToPossess);
  Possessable& late = MakePossessable("Late", {0.5f, 0.5f, 0});
  Steps(1);
  EXPECT_EQ(ghost->closestTargetToPossess.get(), &late);
}

}  // namespace
}  // namespace wisp::testing
