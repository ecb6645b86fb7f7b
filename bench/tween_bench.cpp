// A frame with 10,000 running tweens: floats through accessors, transform moves written
// directly, and the same moves written through accessors, each measured as a whole player-loop
// frame (the frame's tween phase plus whatever fixed steps are due) and as the tween pass alone.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/time/player_loop.h"
#include "platform/time/time.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

namespace wisp {
namespace {

constexpr int kTweens = 10000;
constexpr double kFrame = 1.0 / 60.0;

void FreshWorld() {
  Tweens::Reset();
  SceneManager::Get().DestroyAll();
  Time::Reset();
}

// Endless yoyo loops so that every tween is still running however long the benchmark goes.
void StartFloats(std::vector<float>& values) {
  values.assign(kTweens, 0.0f);
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[i];
    Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f + i % 7, 1.0f + (i % 13) * 0.1f)
        .SetLoops(-1, LoopType::Yoyo);
  }
}

std::vector<Object*> MakeObjects() {
  std::vector<Object*> objects;
  objects.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) objects.push_back(&Object::Create("mover"));
  return objects;
}

void StartMoves(const std::vector<Object*>& objects, bool throughAccessors) {
  for (int i = 0; i < kTweens; ++i) {
    Transform& t = objects[i]->transform();
    const Vec3 end(i % 10, 1 + i % 3, i % 17);
    Tween tw = throughAccessors
                   ? Tweens::To([&t] { return t.position(); }, [&t](Vec3 p) { t.SetPosition(p); }, end, 2.0f)
                         .SetTarget(*objects[i])
                   : DOMove(t, end, 2.0f);
    tw.SetLoops(-1, LoopType::Yoyo).SetEase(i % 2 ? Ease::InOutSine : Ease::OutQuad);
  }
}

template <class Start>
void RunFrames(benchmark::State& state, Start start, bool passOnly) {
  FreshWorld();
  start();
  PlayerLoop::RunFrame(kFrame);  // every tween has read its start
  for (auto _ : state) {
    if (passOnly) TweenSystem::Get().RunPass(UpdateType::Frame);
    else PlayerLoop::RunFrame(kFrame);
  }
  state.counters["tweens"] = Tweens::activeCount();
  state.counters["per_tween"] = benchmark::Counter(static_cast<double>(kTweens) * state.iterations(),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  FreshWorld();
}

void BM_TweenFrame_10kFloats(benchmark::State& state) {
  std::vector<float> values;
  RunFrames(state, [&] { StartFloats(values); }, state.range(0) != 0);
}
BENCHMARK(BM_TweenFrame_10kFloats)->Arg(0)->Arg(1)->ArgName("passOnly")->Unit(benchmark::kMicrosecond);

void BM_TweenFrame_10kTransformMoves(benchmark::State& state) {
  std::vector<Object*> objects;
  RunFrames(state, [&] { StartMoves(objects = MakeObjects(), false); }, state.range(0) != 0);
}
BENCHMARK(BM_TweenFrame_10kTransformMoves)->Arg(0)->Arg(1)->ArgName("passOnly")->Unit(benchmark::kMicrosecond);

void BM_TweenFrame_10kMovesThroughAccessors(benchmark::State& state) {
  std::vector<Object*> objects;
  RunFrames(state, [&] { StartMoves(objects = MakeObjects(), true); }, state.range(0) != 0);
}
BENCHMARK(BM_TweenFrame_10kMovesThroughAccessors)->Arg(0)->Arg(1)->ArgName("passOnly")->Unit(benchmark::kMicrosecond);

// Starting and finishing tweens: 10,000 short tweens made, run to completion and recycled.
void BM_TweenChurn_10kShortTweens(benchmark::State& state) {
  FreshWorld();
  std::vector<float> values(kTweens, 0.0f);
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) {
      float* v = &values[i];
      Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.01f);
    }
    PlayerLoop::RunFrame(kFrame);
  }
  FreshWorld();
}
BENCHMARK(BM_TweenChurn_10kShortTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wisp
