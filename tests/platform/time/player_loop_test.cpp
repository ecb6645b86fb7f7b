/*
 * Checks the order of work inside one frame and the handling of fixed steps. The fixture hooks a
 * recorder into the listed loop phases, and a Probe component records its own callbacks, so both
 * write into one list that shows how they interleave. Step then advances the loop by hand with a
 * chosen frame time. Probe reaches the list through g_order, which SetUp must set before a Probe
 * gets its first callback.
 */
#include <string>
#include <vector>

#include "platform/time/player_loop.h"
#include "support/headless.h"

namespace wisp {
namespace {

// Probe is created through AddComponent without arguments, so it finds the list through this
// pointer. It refers to a fixture member and is valid only while that fixture exists.
std::vector<std::string>* g_order = nullptr;

struct Probe : Component {
  bool destroyOnce = false;
  void Start() override { g_order->push_back("Start"); }
  void FixedUpdate() override { g_order->push_back("FixedUpdate"); }
  void Update() override {
    g_order->push_back("Update");
    if (destroyOnce) {
      // Cleared first so that destruction is requested once. The object lives on to the end of the
      // frame: the expected trace still has LateUpdate, with "Destroy" after Render.
      destroyOnce = false;
      Destroy(gameObject());
    }
  }
  void LateUpdate() override { g_order->push_back("LateUpdate"); }
  void OnDestroy() override { g_order->push_back("Destroy"); }
  Sequence Waiting() {
    for (;;) {
      // Waiting comes before recording, so starting the sequence adds nothing and the stepped
      // frame adds "Sequence" once.
      co_await NextFrame();
      g_order->push_back("Sequence");
    }
  }
};

class PlayerLoopTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    g_order = &order;
    // One hook goes to each listed phase, so their order in the trace comes from the loop and not
    // from the order of registration.
    const std::pair<LoopPhase, const char*> phases[] = {
        {LoopPhase::FixedTweens, "FixedTweens"}, {LoopPhase::PhysicsStep, "PhysicsStep"},
        {LoopPhase::PhysicsCallbacks, "PhysicsCallbacks"}, {LoopPhase::DeviceEvents, "DeviceEvents"},
        {LoopPhase::UIPointer, "UIPointer"}, {LoopPhase::Joystick, "Joystick"}, {LoopPhase::Input, "Input"},
        {LoopPhase::Tweens, "Tweens"}, {LoopPhase::Animators, "Animators"},
        {LoopPhase::CameraBrain, "CameraBrain"}, {LoopPhase::Render, "Render"}};
    for (auto [phase, name] : phases)
      hooks.push_back(PlayerLoop::AddHook(phase, [this, n = std::string(name)] { order.push_back(n); }));
  }
  void TearDown() override {
    // The hooks capture this fixture, so they must be gone before it is destroyed.
    for (int id : hooks) PlayerLoop::RemoveHook(id);
    HeadlessTest::TearDown();
  }
  std::vector<std::string> order;
  std::vector<int> hooks;
};

TEST_F(PlayerLoopTest, OneFrameRunsEveryPhaseInItsPlace) {
  Probe& p = Object::Create("probe").AddComponent<Probe>();
  p.StartSequence(p.Waiting());
  p.destroyOnce = true;
  Step(1, 0.02);  // exactly one fixed step is due
  EXPECT_EQ(order, (std::vector<std::string>{"Start", "FixedUpdate", "FixedTweens", "PhysicsStep", "PhysicsCallbacks",
                                             "DeviceEvents", "UIPointer", "Joystick", "Input", "Update", "Sequence", "Tweens", "LateUpdate", "Animators",
                                             "CameraBrain", "Render", "Destroy"}));
}

TEST_F(PlayerLoopTest, ASlowFrameRunsOnlyAFewFixedSteps) {
  Object::Create("probe").AddComponent<Probe>();
  Step(1, 5.0);
  // A frame of 5 seconds holds 5.0 / 0.02 = 250 fixed steps; the checks allow 2 to 8, so catching
  // up must be capped.
  const auto steps = std::count(order.begin(), order.end(), "PhysicsStep");
  EXPECT_GT(steps, 1);
  EXPECT_LE(steps, 8);
}

TEST_F(PlayerLoopTest, InsideAFixedStepTheFrameTimeIsTheFixedStep) {
  struct Reader : Component {
    float seen = 0;
    void FixedUpdate() override { seen = Time::deltaTime(); }
  };
  Reader& r = Object::Create("r").AddComponent<Reader>();
  // Three frames of 1/60 second add up to 0.05, enough for a fixed step of 0.02, which a single
  // frame is not. Had FixedUpdate not run, seen would still be 0.
  Step(3);
  EXPECT_FLOAT_EQ(r.seen, 0.02f);
  // Outside the fixed step the frame's own time must be back in force.
  EXPECT_NEAR(Time::deltaTime(), 1.0 / 60, 1e-6);
}

}  // namespace
}  // namespace wisp
