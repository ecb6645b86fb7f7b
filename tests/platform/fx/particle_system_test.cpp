/*
 * Drives a particle system by hand or through its own emission and checks counts, motion,
 * collisions and lifecycle after a known number of frames. The fixture's System helper builds one
 * with automatic play and emission switched off, so that a test turns on just the behaviour it
 * measures. Expected values are worked out from a step of 1/60 s, and counts are read a frame or
 * so away from a boundary where rounding could go either way. World collisions come from a static
 * query callback, which teardown removes because it refers to a test's local object.
 */
#include <optional>
#include <string>
#include <vector>

#include "platform/fx/particle_system.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "support/headless.h"

namespace wisp {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Sits on the same object as the particle system and keeps the name from each message in order, so
// repeated reports of one object would show up as repeated entries.
class ParticleHitRecorder : public Component {
 public:
  std::vector<std::string> hits;
  void OnParticleCollision(Object& other) override { hits.push_back(other.name()); }
};

class ParticleSystemTest : public testing::HeadlessTest {
 protected:
  void TearDown() override {
    ParticleSystem::SetWorldQuery(nullptr);
    HeadlessTest::TearDown();
  }
  // A system that does nothing by itself.
  ParticleSystem& System(const char* name = "fx") {
    Object& o = Object::Create(name);
    // The object stays inactive while the fields are set. Otherwise the component would begin with
    // its defaults, and playOnAwake is on by default.
    o.SetActive(false);
    ParticleSystem& ps = o.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.rateOverTime = 0;
    // A fixed seed makes the random directions the same in each run.
    ps.randomSeed = 7;
    o.SetActive(true);
    return ps;
  }
};

TEST_F(ParticleSystemTest, EmittedParticlesLiveTheirLifetime) {
  struct Case {
    int count;
    float lifetime;
    int frames;  // the lifetime in frames
  };
  for (const Case& c : {Case{5, 0.5f, 30}, Case{1, 1, 60}, Case{12, 0.1f, 6}}) {
    SCOPED_TRACE(c.lifetime);
    ResetWorld();
    ParticleSystem& ps = System();
    ps.startLifetime = c.lifetime;
    ps.Emit(c.count);
    EXPECT_EQ(ps.particleCount(), c.count);
    EXPECT_FALSE(ps.isPlaying());  // emitting by hand does not play the system
    // The count is checked one frame before the lifetime ends and one frame after it, not on the
    // exact frame, where the summed time steps may round to either side.
    Step(c.frames - 1);
    EXPECT_EQ(ps.particleCount(), c.count);
    Step(2);
    EXPECT_EQ(ps.particleCount(), 0);
    // The emitted count is a running total and does not drop when particles die.
    EXPECT_EQ(ps.emittedCount(), c.count);
  }
}

TEST_F(ParticleSystemTest, NoMoreThanMaxParticles) {
  ParticleSystem& ps = System();
  ps.maxParticles = 8;
  // The part of a request that exceeds the limit is dropped: of 20 particles 8 are made.
  ps.Emit(20);
  EXPECT_EQ(ps.particleCount(), 8);
  ps.Emit(1);
  EXPECT_EQ(ps.particleCount(), 8);
}

TEST_F(ParticleSystemTest, EmissionRateScaledByItsMultiplierUntilStopped) {
  ParticleSystem& ps = System();
  ps.rateOverTime = 30;
  // Ten seconds outlast the four seconds stepped below, so no particle dies and the live count can
  // be compared with the emitted count.
  ps.startLifetime = 10;
  ps.Play();
  EXPECT_TRUE(ps.isPlaying());
  Step(60);
  // 30 per second over 60 frames gives 30. One more or less is allowed because a particle may fall
  // due right at the edge of the last frame.
  EXPECT_NEAR(ps.emittedCount(), 30, 1);
  ps.emissionRateMultiplier = 0.5f;
  Step(60);
  EXPECT_NEAR(ps.emittedCount(), 45, 1);
  ps.emissionRateMultiplier = 0;
  Step(60);
  EXPECT_NEAR(ps.emittedCount(), 45, 1);
  // The multiplier goes back to 1 before the stop. If it stayed at 0, the silence afterwards would
  // prove nothing about Stop.
  ps.emissionRateMultiplier = 1;
  ps.Stop();
  const int before = ps.emittedCount();
  Step(60);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.emittedCount(), before);
  EXPECT_EQ(ps.particleCount(), before);  // still alive: stopping only ends emission
}

TEST_F(ParticleSystemTest, BurstsStartEveryCycle) {
  ParticleSystem& ps = System();
  ps.burstCount = 4;
  ps.duration = 0.5f;
  ps.startLifetime = 10;
  ps.Play();
  // The first burst comes from Play itself, before any frame is stepped.
  EXPECT_EQ(ps.particleCount(), 4);
  // A cycle of 0.5 s is 30 frames. Frame 29 is still inside the first one, and by frame 31 the
  // second cycle has fired its burst.
  Step(29);
  EXPECT_EQ(ps.particleCount(), 4);
  Step(2);
  EXPECT_EQ(ps.particleCount(), 8);
}

TEST_F(ParticleSystemTest, OneShotSystemEndsAfterItsLastParticleAndRunsItsStopAction) {
  struct Case {
    ParticleStopAction action;
    bool activeAfter;
    bool existsAfter;
  };
  for (const Case& c : {Case{ParticleStopAction::None, true, true}, Case{ParticleStopAction::Disable, false, true},
                        Case{ParticleStopAction::Destroy, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.action));
    ResetWorld();
    ParticleSystem& ps = System();
    ps.looping = false;
    ps.duration = 0.5f;
    ps.rateOverTime = 20;
    ps.startLifetime = 0.25f;
    ps.stopAction = c.action;
    // The handle turns false once the object is destroyed. It is what the test asks afterwards,
    // because the reference ps dangles in the Destroy case.
    Ref<Object> object(&ps.gameObject());
    ps.Play();
    // 40 frames are about 0.67 s. Emission ends at 0.5 s, but a particle born just before that
    // lives until about 0.75 s, so the system still counts as playing.
    Step(40);  // the cycle is over, the last particles still fly
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_GT(ps.particleCount(), 0);
    EXPECT_NEAR(ps.emittedCount(), 10, 1);
    Step(20);
    EXPECT_EQ(static_cast<bool>(object), c.existsAfter);
    if (object) {
      EXPECT_FALSE(ps.isPlaying());
      EXPECT_EQ(object->activeSelf(), c.activeAfter);
    }
  }
}

TEST_F(ParticleSystemTest, ParticlesLeaveAlongTheObjectsForwardAtTheStartSpeed) {
  ParticleSystem& ps = System();
  ps.shapeAngle = 0;
  ps.startSpeed = 3;
  ps.startSpeedMultiplier = 2;
  ps.transform().SetPosition({1, 0, 0});
  ps.transform().SetEulerAngles({0, 90, 0});  // facing +x
  ps.Emit(1);
  // The speed is 3 * 2 = 6, and the quarter turn about y carries forward from +z to +x. One frame
  // then moves the particle by 6 / 60 = 0.1, to x = 1.1.
  Step();
  const Particle& p = ps.particles()[0];
  EXPECT_NEAR(glm::length(p.velocity - Vec3(6, 0, 0)), 0, 1e-4f);
  EXPECT_NEAR(glm::length(p.position - Vec3(1 + 6 * kDt, 0, 0)), 0, 1e-4f);
}

TEST_F(ParticleSystemTest, DirectionsStayInsideTheCone) {
  ParticleSystem& ps = System();
  ps.shapeAngle = 30;
  // At speed 1 the velocity is a unit vector, so its dot product with forward is directly the
  // cosine of the angle. The clamp below keeps rounding from pushing it outside the range of acos.
  ps.startSpeed = 1;
  ps.Emit(200);
  float widest = 0;
  for (const Particle& p : ps.particles())
    widest = std::max(widest, glm::degrees(std::acos(std::clamp(glm::dot(p.velocity, kForward), -1.0f, 1.0f))));
  EXPECT_LE(widest, 30.01f);
  // The lower bound shows that 200 directions really spread through the cone instead of gathering
  // near its axis.
  EXPECT_GT(widest, 20);
}

TEST_F(ParticleSystemTest, GravityModifierPullsParticlesDown) {
  ParticleSystem& ps = System();
  ps.startSpeed = 0;
  ps.gravityModifier = 2;
  ps.Emit(1);
  // For 30 frames the sum n(n+1)/2 is 465, so at twice gravity the drop is 19.62 * 465 / 3600,
  // about 2.53.
  const int n = 30;
  Step(n);
  // Velocity first, then position, each frame: the drop after n frames is g dt² n(n+1)/2.
  EXPECT_NEAR(ps.particles()[0].position.y, -2 * 9.81f * kDt * kDt * n * (n + 1) / 2, 1e-3f);
}

TEST_F(ParticleSystemTest, WorldHitsAreReportedOncePerObjectAndFrame) {
  Object& floor = Object::Create("Floor");
  ParticleSystem::SetWorldQuery([&](const Vec3& from, const Vec3& to, int) -> std::optional<ParticleHit> {
    // A hit is a path that crosses y = 0 from above. A particle already below the floor gives no
    // further hits.
    if (from.y > 0 && to.y <= 0) return ParticleHit{Ref<Object>(&floor), {to.x, 0, to.z}};
    return std::nullopt;
  });
  for (const bool send : {true, false}) {
    SCOPED_TRACE(send);
    ParticleSystem& ps = System();
    // From 0.01 up, falling from rest, the particles cross the floor in the third frame. All five
    // do so together, which is why one message is expected and not five.
    ps.transform().SetPosition({0, 0.01f, 0});
    ps.startSpeed = 0;
    ps.gravityModifier = 1;
    ps.sendCollisionMessages = send;
    ParticleHitRecorder& rec = ps.gameObject().AddComponent<ParticleHitRecorder>();
    ps.Emit(5);
    Step(30);
    if (send) {
      EXPECT_EQ(rec.hits, (std::vector<std::string>{"Floor"}));
      EXPECT_EQ(ps.particleCount(), 0);  // particles that hit are gone
    } else {
      EXPECT_TRUE(rec.hits.empty());
      EXPECT_EQ(ps.particleCount(), 5);  // they fall through
    }
  }
}

TEST_F(ParticleSystemTest, EntryPointsAreRegisteredForLevelEvents) {
  const TypeInfo* type = TypeRegistry::Get().Find("ParticleSystem");
  ASSERT_NE(type, nullptr);
  ParticleSystem& ps = System();
  type->FindMethod("Emit")->invoke(&ps, Value(3));
  EXPECT_EQ(ps.particleCount(), 3);
  type->FindMethod("Play")->invoke(&ps, Value{});
  EXPECT_TRUE(ps.isPlaying());
  type->FindMethod("Stop")->invoke(&ps, Value{});
  EXPECT_FALSE(ps.isPlaying());
  // Stopping leaves the three particles alive, so Clear is what brings the count to zero.
  type->FindMethod("Clear")->invoke(&ps, Value{});
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayOnAwakePlaysWhenActivatedAndDeactivationClears) {
  Object& o = Object::Create("fx");
  o.SetActive(false);
  ParticleSystem& ps = o.AddComponent<ParticleSystem>();
  // playOnAwake is left at its default, and the burst is set before activation so that the play it
  // triggers already emits the three particles.
  ps.burstCount = 3;
  o.SetActive(true);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 3);
  o.SetActive(false);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0);
}

}  // namespace
}  // namespace wisp
