#include "platform/time/engine_systems.h"

#include "platform/device/application.h"
#include "platform/input/input_feed.h"
#include "support/headless.h"

namespace wisp {
namespace {

struct Looping : Component {
  Sequence Forever() {
    for (;;) co_await NextFrame();
  }
};

using EngineSystemsTest = testing::HeadlessTest;

// The reset a stopping game and every test start from: whatever the last game left in any engine
// system is gone.
TEST_F(EngineSystemsTest, ResetLeavesEverySystemAsAFreshProcessHasIt) {
  Looping& owner = Object::Create("owner").AddComponent<Looping>();
  owner.StartSequence(owner.Forever());
  Tweens::Number(0, 1, 10, [](float) {});
  Prefs::SetInt("score", 3);
  Application::Quit();
  InputFeed::TouchBegin(0, 10, 10);
  Step(3);
  ASSERT_EQ(Input::touchCount(), 1);
  ASSERT_GT(Time::frameCount(), 0);
  ASSERT_EQ(SequenceScheduler::Get().runningCount(), 1u);
  ASSERT_EQ(Tweens::activeCount(), 1);

  EngineSystems::Reset();

  EXPECT_EQ(FindObjectOfType<Looping>(), nullptr);
  EXPECT_EQ(SequenceScheduler::Get().runningCount(), 0u);
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Tweens::activeCount(), 0);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Prefs::HasKey("score"));
  EXPECT_FALSE(Application::quitRequested());
}

TEST_F(EngineSystemsTest, InstallingAgainAddsNoSecondHook) {
  int frames = 0;
  const int probe = PlayerLoop::AddHook(LoopPhase::Tweens, [&] { ++frames; });
  Tweens::Number(0, 10, 1, [](float) {});
  EngineSystems::Install();
  EngineSystems::Install();
  Step(30);  // half the tween's second: it would be over with its pass hooked twice
  PlayerLoop::RemoveHook(probe);
  EXPECT_EQ(frames, 30);
  EXPECT_EQ(Tweens::activeCount(), 1);
}

}  // namespace
}  // namespace wisp
