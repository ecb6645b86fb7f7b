#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/scene/object.h"
#include "platform/time/time.h"
#include "tween_fixture.h"

namespace wisp {
namespace {

// A float owned by the test, tweened through accessors, with callback counts.
struct Probe {
  float value = 0;
  int updates = 0, steps = 0, completes = 0, kills = 0;
  Tween To(float end, float duration) {
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
        .OnUpdate([this] { ++updates; })
        .OnStepComplete([this] { ++steps; })
        .OnComplete([this] { ++completes; })
        .OnKill([this] { ++kills; });
  }
};

class TweenEngine : public testing::TweenTest {};

TEST_F(TweenEngine, DefaultEaseIsOutQuadAndTheEndIsReachedInTheLastFrame) {
  Probe p;
  Tween t = p.To(10, 1);
  Step(30);
  EXPECT_NEAR(p.value, 7.5f, 1e-3f);  // out-quad at half time: 0.75 of the way
  Step(29);
  EXPECT_LT(p.value, 10);
  EXPECT_TRUE(t.IsPlaying());
  Step();  // the 60th frame of 1/60 s ends the 1 s tween
  EXPECT_FLOAT_EQ(p.value, 10);
  EXPECT_EQ(p.completes, 1);
  EXPECT_EQ(p.steps, 1);
  EXPECT_EQ(p.kills, 1);
  EXPECT_EQ(p.updates, 60);
  EXPECT_FALSE(t.IsActive());
  Step(5);
  EXPECT_EQ(p.completes, 1);
  EXPECT_EQ(Tweens::activeCount(), 0);
}

struct LoopCase {
  LoopType type;
  int loops;
  float atHalfOfLastLoop;  // 0 -> 10, linear
  float end;
};

TEST_F(TweenEngine, LoopsOfEachTypeEndWhereTheyShould) {
  const LoopCase cases[] = {
      {LoopType::Restart, 3, 5, 10},
      {LoopType::Yoyo, 2, 5, 0},      // there and back
      {LoopType::Yoyo, 3, 5, 10},
      {LoopType::Incremental, 3, 25, 30},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "loop type " << static_cast<int>(c.type) << " x" << c.loops);
    Probe p;
    p.To(10, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    StepSeconds(0.5 * (c.loops - 1) + 0.25);
    EXPECT_NEAR(p.value, c.atHalfOfLastLoop, 1e-3f);
    EXPECT_EQ(p.steps, c.loops - 1);
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(p.value, c.end);
    EXPECT_EQ(p.steps, c.loops);  // once per loop, the last one too
    EXPECT_EQ(p.completes, 1);
    EXPECT_EQ(p.kills, 1);
  }
}

TEST_F(TweenEngine, YoyoPlaysTheWayBackReversedInTime) {
  Probe p;
  p.To(10, 1).SetThereAndBack();  // out-quad there, so in-quad-shaped on the way back
  StepSeconds(1.25);
  EXPECT_NEAR(p.value, 10 * EaseValue(Ease::OutQuad, 0.75f), 1e-3f);
  StepSeconds(0.75);
  EXPECT_FLOAT_EQ(p.value, 0);
}

TEST_F(TweenEngine, EndlessLoopsKeepGoingAndCompleteAtTheEndOfTheCurrentLoop) {
  Probe p;
  Tween t = p.To(1, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
  StepSeconds(10.25);
  EXPECT_NEAR(p.value, 20.5f, 1e-3f);
  EXPECT_EQ(p.steps, 20);
  EXPECT_TRUE(t.IsPlaying());
  t.Complete();
  EXPECT_FLOAT_EQ(p.value, 21);
  EXPECT_EQ(p.completes, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenEngine, RelativeEndsAtStartPlusValue) {
  Probe p;
  p.value = 4;
  p.To(-10, 1).SetRelative();
  StepSeconds(1);
  EXPECT_FLOAT_EQ(p.value, -6);
}

TEST_F(TweenEngine, SpeedBasedDurationIsDistanceOverSpeed) {
  Probe p;
  p.value = 2;
  Tween t = p.To(8, 3).SetSpeedBased().SetEase(Ease::Linear);  // 6 units at 3 per second
  EXPECT_FLOAT_EQ(t.Duration(), 0);  // not known before it starts
  Step();
  EXPECT_FLOAT_EQ(t.Duration(), 2);
  StepSeconds(1 - 1.0 / 60);
  EXPECT_NEAR(p.value, 5, 1e-3f);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(p.value, 8);
  EXPECT_EQ(p.completes, 1);

  Probe there;
  there.To(0, 5).SetSpeedBased();  // no distance to go: done at once
  Step();
  EXPECT_EQ(there.completes, 1);
}

TEST_F(TweenEngine, DelayWaitsOnceAndTheStartIsReadWhenItEnds) {
  Probe p;
  p.To(10, 1).SetDelay(0.5f).SetEase(Ease::Linear).SetLoops(2);
  StepSeconds(0.25);
  EXPECT_EQ(p.updates, 0);
  p.value = 4;  // changed during the delay: the tween starts from here
  StepSeconds(0.75);
  EXPECT_NEAR(p.value, 7, 1e-3f);
  StepSeconds(1.0);
  EXPECT_NEAR(p.value, 7, 1e-3f);  // the second loop has no delay of its own
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(p.value, 10);
  EXPECT_EQ(p.completes, 1);
}

TEST_F(TweenEngine, FromJumpsToTheGivenValueAndReturnsToTheCurrentOne) {
  Probe p;
  p.value = 3;
  p.To(10, 1).SetEase(Ease::Linear).From();
  EXPECT_FLOAT_EQ(p.value, 10);  // at once, before any frame
  StepSeconds(0.5);
  EXPECT_NEAR(p.value, 6.5f, 1e-3f);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(p.value, 3);

  Probe r;
  r.value = 1;
  r.To(2, 1).From(true);
  EXPECT_FLOAT_EQ(r.value, 3);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(r.value, 1);
}

TEST_F(TweenEngine, KillStopsWhereItIsOrJumpsToTheEndWithCompletion) {
  Probe stopped, completed;
  Tween a = stopped.To(10, 1).SetLoops(3);
  Tween b = completed.To(10, 1).SetLoops(3, LoopType::Yoyo);
  StepSeconds(0.5);
  const float where = stopped.value;
  a.Kill();
  b.Kill(true);
  EXPECT_FLOAT_EQ(stopped.value, where);
  EXPECT_EQ(stopped.completes, 0);
  EXPECT_EQ(stopped.kills, 1);
  EXPECT_FLOAT_EQ(completed.value, 10);  // the end of the third (forward) loop
  EXPECT_EQ(completed.steps, 1);
  EXPECT_EQ(completed.completes, 1);
  EXPECT_EQ(completed.kills, 1);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(stopped.value, where);
  EXPECT_FALSE(a.IsActive());
  a.Kill(true);  // a dead handle does nothing
  EXPECT_EQ(stopped.completes, 0);

  Probe waiting;  // killed with completion before it ever started
  waiting.value = 1;
  waiting.To(5, 1).SetDelay(2).SetRelative().Kill(true);
  EXPECT_FLOAT_EQ(waiting.value, 6);
  EXPECT_EQ(waiting.completes, 1);
}

TEST_F(TweenEngine, KillByTargetOrIdTakesOnlyThoseTweens) {
  Object& ghost = Object::Create("ghost");
  Object& other = Object::Create("other");
  Probe a, b, c, d;
  a.To(10, 1).SetTarget(ghost);
  b.To(10, 1).SetTarget(ghost);
  c.To(10, 1).SetTarget(other).SetId(7);
  d.To(10, 1);
  Step(6);
  EXPECT_EQ(Tweens::Pause(other), 1);
  const float paused = c.value;
  Step(6);
  EXPECT_FLOAT_EQ(c.value, paused);
  EXPECT_EQ(Tweens::Play(other), 1);
  Step();
  EXPECT_GT(c.value, paused);
  EXPECT_TRUE(Tweens::IsTweening(ghost));
  EXPECT_EQ(Tweens::Kill(ghost, true), 2);
  EXPECT_FALSE(Tweens::IsTweening(ghost));
  EXPECT_FLOAT_EQ(a.value, 10);
  EXPECT_EQ(a.completes + b.completes, 2);
  EXPECT_EQ(Tweens::KillById(7), 1);
  EXPECT_EQ(c.completes, 0);
  EXPECT_EQ(c.kills, 1);
  EXPECT_EQ(Tweens::activeCount(), 1);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(d.value, 10);
}

TEST_F(TweenEngine, DiesSilentlyWithItsTargetButRunsOnAnInactiveOne) {
  Object& o = Object::Create("o");
  Probe p;
  Tween t = p.To(10, 1).SetEase(Ease::Linear).SetTarget(o);
  o.SetActive(false);
  StepSeconds(0.5);
  EXPECT_NEAR(p.value, 5, 1e-3f);  // inactive objects keep their tweens going
  Destroy(o);
  Step();  // destroyed at the end of this frame, after it moved once more
  const float last = p.value;
  Step(60);
  EXPECT_FLOAT_EQ(p.value, last);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(p.completes, 0);
  EXPECT_EQ(p.kills, 0);  // no callbacks: they would touch what is gone

  struct Marker : Component {};
  Object& c = Object::Create("c");
  Marker& marker = c.AddComponent<Marker>();
  Probe q;
  Tween onComponent = q.To(1, 1).SetTarget(marker);
  Ref<Marker> markerRef(&marker);
  Destroy(marker);
  Step(2);
  EXPECT_FALSE(onComponent.IsActive());

  Probe late;  // given a reference that is already empty
  Tween orphan = late.To(1, 1).SetTarget(markerRef);
  Step();
  EXPECT_FALSE(orphan.IsActive());
  EXPECT_EQ(late.updates, 0);
}

TEST_F(TweenEngine, FixedStepTweensAdvanceOncePerPhysicsStep) {
  Probe p;
  p.To(1, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Fixed);
  Step();  // 1/60 s: no physics step due yet
  EXPECT_EQ(p.updates, 0);
  Step(5);  // 0.1 s: five steps of 0.02 s
  EXPECT_EQ(p.updates, 5);
  EXPECT_NEAR(p.value, 0.1f, 1e-4f);
  Step(54);  // one second: fifty steps
  EXPECT_FLOAT_EQ(p.value, 1);
  EXPECT_EQ(p.updates, 50);
  EXPECT_EQ(p.completes, 1);
}

TEST_F(TweenEngine, TimeScaleSlowsTweensButNotUnscaledOnes) {
  Probe scaled, unscaled;
  scaled.To(1, 1).SetEase(Ease::Linear);
  unscaled.To(1, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Frame, true);
  Time::SetTimeScale(0.5f);
  StepSeconds(1);
  EXPECT_NEAR(scaled.value, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(unscaled.value, 1);
  Time::SetTimeScale(0);
  StepSeconds(1);
  EXPECT_NEAR(scaled.value, 0.5f, 1e-3f);
  Time::SetTimeScale(1);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(scaled.value, 1);
}

TEST_F(TweenEngine, PausePlayRestartAndComplete) {
  Probe p;
  Tween t = p.To(10, 1).SetEase(Ease::Linear).SetLoops(2);
  StepSeconds(0.5);
  t.Pause();
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  StepSeconds(1);
  EXPECT_NEAR(p.value, 5, 1e-3f);
  t.Play();
  StepSeconds(0.75);
  EXPECT_NEAR(p.value, 2.5f, 1e-3f);  // a quarter into the second loop
  EXPECT_EQ(t.CompletedLoops(), 1);
  t.Restart();
  EXPECT_FLOAT_EQ(p.value, 0);
  EXPECT_EQ(t.CompletedLoops(), 0);
  StepSeconds(0.25);
  EXPECT_NEAR(p.value, 2.5f, 1e-3f);
  t.Complete();
  EXPECT_FLOAT_EQ(p.value, 10);
  EXPECT_EQ(p.completes, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenEngine, AKeptTweenCanRestartAfterCompleting) {
  Probe p;
  Tween t = p.To(10, 0.5f).SetAutoKill(false);
  StepSeconds(0.5);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());
  t.Restart();
  EXPECT_FLOAT_EQ(p.value, 0);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(p.value, 10);
  EXPECT_EQ(p.completes, 2);
  EXPECT_EQ(p.kills, 0);
  t.Kill();
  EXPECT_EQ(p.kills, 1);
}

TEST_F(TweenEngine, CallbacksMayStartAndKillTweensWhileThePoolRuns) {
  Probe first, second;
  first.To(1, 0.5f).OnComplete([&] { second.To(2, 0.5f).SetEase(Ease::Linear); });
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(first.value, 1);
  EXPECT_FLOAT_EQ(second.value, 0);  // made during the pass: moves from the next frame
  Step();
  EXPECT_NEAR(second.value, 2.0f / 30, 1e-4f);

  // A tween that kills itself and another one from its own update.
  Probe self, victim;
  Tween v = victim.To(1, 1);
  Tween s;
  s = self.To(1, 1).OnUpdate([&] {
    ++self.updates;
    s.Kill();
    v.Kill(true);
  });
  Step();
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(self.kills, 1);
  EXPECT_EQ(victim.completes, 1);
  // Many new tweens from one callback, slots reused afterwards.
  Probe many[40];
  Tweens::Call(0, [&] {
    for (Probe& m : many) m.To(1, 0.1f);
  });
  StepSeconds(0.2);
  for (const Probe& m : many) EXPECT_FLOAT_EQ(m.value, 1);
  EXPECT_EQ(Tweens::activeCount(), 1);  // the second chain tween

  // Everything dropped from inside a callback, in the middle of a pass.
  Probe before, after;
  before.To(1, 1).OnUpdate([] { Tweens::Reset(); });
  after.To(1, 1);
  Step();
  EXPECT_EQ(Tweens::activeCount(), 0);
  EXPECT_FLOAT_EQ(after.value, 0);
  EXPECT_EQ(after.kills, 0);
}

TEST_F(TweenEngine, DelayedCallsAndVirtualNumbers) {
  int calls = 0;
  Tweens::Call(0.5f, [&] { ++calls; });
  StepSeconds(0.45);
  EXPECT_EQ(calls, 0);
  StepSeconds(0.05);
  EXPECT_EQ(calls, 1);

  std::vector<float> seen;
  Tweens::Number(10, 20, 0.05f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  StepSeconds(0.05);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NEAR(seen[0], 10 + 10.0f / 3, 1e-3f);
  EXPECT_FLOAT_EQ(seen[2], 20);
}

TEST_F(TweenEngine, ColourAlphaAndRotationAccessors) {
  Color c{1, 0, 0, 1};
  Tweens::ToColor([&] { return c; }, [&](Color v) { c = v; }, Color{0, 0, 0, 1}, 0.05f).SetLoops(6, LoopType::Yoyo);
  StepSeconds(0.05);
  EXPECT_FLOAT_EQ(c.r, 0);
  StepSeconds(0.25);
  EXPECT_EQ(c, (Color{1, 0, 0, 1}));  // six loops back and forth: flashed three times

  Color faded{0.2f, 0.4f, 0.6f, 1};
  Tweens::ToAlpha([&] { return faded; }, [&](Color v) { faded = v; }, 0, 0.5f);
  StepSeconds(0.5);
  EXPECT_EQ(faded, (Color{0.2f, 0.4f, 0.6f, 0}));

  Vec2 offset(0);
  Tweens::To([&] { return offset; }, [&](Vec2 v) { offset = v; }, Vec2(0, 5), 2.0f)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  StepSeconds(5);
  EXPECT_NEAR(offset.y, 12.5f, 1e-3f);  // keeps scrolling on from where each loop ended
}

TEST_F(TweenEngine, TextIsTypedOutCharacterByCharacter) {
  std::vector<std::string> shown;
  Tweens::Text([&](const std::string& s) { shown.push_back(s); }, "Héllo", 5.0f / 60).SetEase(Ease::Linear);
  Step(5);
  EXPECT_EQ(shown, (std::vector<std::string>{"H", "Hé", "Hél", "Héll", "Héllo"}));

  std::string label = "Old name";
  Tweens::Text([&](const std::string& s) { label = s; }, "<b>Bo</b>b", 0.3f, true, label).SetEase(Ease::Linear);
  StepSeconds(0.05);  // one of the eight steps of the longer, old text
  EXPECT_EQ(label, "<b>Bld name");  // typed over the old text; tags appear whole
  StepSeconds(0.15);
  EXPECT_EQ(label, "<b>Bo</b>bame");  // past the new text the old one is cleared step by step
  StepSeconds(0.1);
  EXPECT_EQ(label, "<b>Bo</b>b");
}

}  // namespace
}  // namespace wisp
