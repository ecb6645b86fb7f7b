// Asking about known colliders only must answer what the whole-world overlap answers of them.
#include <algorithm>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace wisp::testing {
namespace {

constexpr int kCrateLayer = 8, kOtherLayer = 9;

// Every kind of place a collider can sit: static solids of three shapes, a trigger, a body of
// one collider, a compound body (a box and a ball on a child), a trigger riding on a body, and a
// disabled collider.
class OverlapAmongTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("Crate", {0, 0, 2}).SetLayer(kCrateLayer);
    Trigger("Zone", {0, 0, 4});
    Object& capsule = Object::Create("Capsule");
    capsule.transform().SetPosition({0, 0, -3});
    capsule.AddComponent<CapsuleCollider>();
    Ball("Pebble", {2, 0, 0}, 0.25f);

    Object& far = Box("Far", {0, 0, 6});
    far.SetLayer(kOtherLayer);
    Floating(far);
    Object& body = Box("Body", {3, 0, 3});
    Floating(body);
    Object& arm = Ball("Arm", {0, 0, 0}, 0.25f);
    // The local position is set after parenting, so it decides the final place: (3, 0, 3) + (2, 0,
    // 0) puts the arm at (5, 0, 3).
    arm.transform().SetParent(&body.transform());
    arm.transform().SetLocalPosition({2, 0, 0});
    ball = &Ball("Ball", {-3, 0, 0});
    Floating(*ball);
    Object& rider = Ball("Rider", {0, 0, 0}, 0.3f);
    rider.transform().SetParent(&ball->transform());
    rider.transform().SetLocalPosition({0, 1, 0});
    rider.GetComponent<SphereCollider>()->SetIsTrigger(true);
    // Disabled but still a component, so it joins the candidates below, and no query may return
    // it.
    Box("Off", {0, 0, 0}).GetComponent<BoxCollider>()->SetEnabled(false);

    for (Component* c : SceneManager::Get().allComponents())
      if (auto* collider = dynamic_cast<Collider*>(c)) candidates.push_back(collider);
    // An answer given in the world's order instead of the asked order would now show up as a
    // mismatch.
    std::reverse(candidates.begin(), candidates.end());  // not the world's own order
  }

  // The names of `candidates` that the whole-world overlap collects, in the candidates' order.
  std::vector<std::string> Expected(const Vec3& c, float r, int mask, QueryTriggerInteraction t) const {
    // Looks each candidate up among the whole-world hits by pointer, so the result doesn't depend
    // on the order of those hits.
    std::vector<Ref<Collider>> all;
    Physics::OverlapSphereNonAlloc(c, r, all, mask, t);
    std::vector<std::string> out;
    for (Collider* candidate : candidates)
      if (std::any_of(all.begin(), all.end(), [&](const Ref<Collider>& h) { return h.get() == candidate; }))
        out.push_back(candidate->gameObject().name());
    return out;
  }
  std::vector<std::string> Among(const Vec3& c, float r, int mask, QueryTriggerInteraction t,
                                 const std::vector<Collider*>& asked) const {
    // The list starts with one empty reference, which the call must drop; the returned count has
    // to match what the list then holds.
    std::vector<Ref<Collider>> hits{Ref<Collider>()};  // cleared first
    const int n = Physics::OverlapSphereAmong(c, r, asked, hits, mask, t);
    EXPECT_EQ(n, static_cast<int>(hits.size()));
    std::vector<std::string> out;
    for (const Ref<Collider>& h : hits) out.push_back(h->gameObject().name());
    return out;
  }

  struct Probe {
    Vec3 center;
    float radius;
    int mask;
    QueryTriggerInteraction triggers;
  };
  // Probes the world as it stands at the call, so tests repeat it after each change. The rider's
  // probe is placed from the ball's current position because one test moves the ball.
  void ExpectSameAnswers() const {
    // Around (0, 0, 3) the crate and zone centres are each 1 m away, within the 1.2 radius, and
    // `Ignore` must drop the zone. The pebble is barely reached: the centres are √(0.4² + 0.2²) ≈
    // 0.447 m apart and the radii add up to 0.45.
    const Probe probes[] = {
        {{0, 0, 0}, 100, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal},  // everything
        {{0, 0, 3}, 1.2f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal},
        {{0, 0, 3}, 1.2f, Physics::kAllLayers, QueryTriggerInteraction::Ignore},
        {{0, 0, 5}, 1.2f, 1 << kOtherLayer, QueryTriggerInteraction::Collide},
        {{5, 0, 3}, 0.3f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal},  // the arm alone
        {{3, 0, 3}, 0.6f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal},  // the body's box
        {{4.1f, 0, 3}, 0.2f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal},  // between them
        {{1.5f, 0, -3.4f}, 1.3f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal},
        {{1.5f, 0, -3.4f}, 0.9f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal},
        {{2.4f, 0, 0.2f}, 0.2f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal},  // the pebble, just
        {ball->transform().position() + Vec3(0, 1.2f, 0), 0.1f, Physics::kAllLayers,
         QueryTriggerInteraction::UseGlobal},  // the rider
        {{0, 0, 0}, 0.4f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal},  // the disabled box
    };
    for (const Probe& p : probes) {
      SCOPED_TRACE(::testing::Message() << "at " << p.center.x << "," << p.center.y << "," << p.center.z
                                        << " radius " << p.radius);
      EXPECT_EQ(Among(p.center, p.radius, p.mask, p.triggers, candidates),
                Expected(p.center, p.radius, p.mask, p.triggers));
    }
  }

  Object* ball = nullptr;
  // Raw pointers that own nothing, gathered once in `SetUp`; they hold only while no test destroys
  // a collider.
  std::vector<Collider*> candidates;
};

TEST_F(OverlapAmongTest, AnswersWhatTheWholeWorldOverlapAnswersOfTheCandidates) {
  // Two empty answers would also be equal, so a count is pinned first with a sphere that reaches
  // everything.
  EXPECT_EQ(Among({0, 0, 0}, 100, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, candidates).size(),
            candidates.size() - 1);  // all but the disabled one
  ExpectSameAnswers();
  Steps(1);
  ExpectSameAnswers();
  // Probes that pass `UseGlobal` follow this setting, so the same probes now check that both
  // queries read it alike.
  Physics::SetQueriesHitTriggers(false);
  ExpectSameAnswers();
}

TEST_F(OverlapAmongTest, SeesBodiesWhereTheLastStepLeftThem) {
  Steps(1);
  ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 50});  // a metre a step
  Steps(2);
  // Two steps at 50 m/s and 0.02 s take the ball from z = 0 to 2. The probes below are placed by
  // that, so the test stops here if it isn't so.
  ASSERT_NEAR(ball->transform().position().z, 2, 0.05f);
  // The rider's centre is 1 m above the probe and its radius 0.3, which leaves a gap of 0.7,
  // beyond the 0.6 asked: only the ball answers.
  EXPECT_EQ(Among({-3, 0, 2}, 0.6f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, candidates),
            (std::vector<std::string>{"Ball"}));
  EXPECT_EQ(Among({-3, 1, 2}, 0.1f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, candidates),
            (std::vector<std::string>{"Rider"}));
  EXPECT_TRUE(Among({-3, 0, 0}, 0.6f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, candidates).empty());
  ExpectSameAnswers();
  // Moved by code since the step: seen at once.
  ball->transform().SetPosition({-3, 0, -8});
  EXPECT_EQ(Among({-3, 0, -8}, 0.6f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, candidates),
            (std::vector<std::string>{"Ball"}));
  ExpectSameAnswers();
}

TEST_F(OverlapAmongTest, EachCandidateComesOnceInTheOrderAskedAndMissingOnesAreSkipped) {
  std::vector<Collider*> asked;
  for (Collider* c : candidates)
    if (c->gameObject().name() == "Zone" || c->gameObject().name() == "Crate") asked.push_back(c);
  // Both entries are indexed below, so the test can't go on with fewer.
  ASSERT_EQ(asked.size(), 2u);
  const std::vector<std::string> forward = Among({0, 0, 3}, 1.2f, Physics::kAllLayers,
                                                 QueryTriggerInteraction::UseGlobal, asked);
  // The first mention of a collider fixes its place: entries 1, null, 0, 1, 0 must give 1, 0, the
  // reverse of the plain answer.
  std::vector<Collider*> twice{asked[1], nullptr, asked[0], asked[1], asked[0]};
  EXPECT_EQ(Among({0, 0, 3}, 1.2f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, twice),
            (std::vector<std::string>{forward[1], forward[0]}));
  // An empty list asks about nothing; it doesn't stand for the whole world.
  EXPECT_TRUE(Among({0, 0, 3}, 1.2f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, {}).empty());
}

}  // namespace
}  // namespace wisp::testing
