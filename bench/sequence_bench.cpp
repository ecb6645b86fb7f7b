// Resuming 1,000 timed sequences that wait a frame each.
#include <benchmark/benchmark.h>

#include "platform/scene/scene.h"
#include "platform/time/player_loop.h"
#include "platform/time/sequence_scheduler.h"
#include "platform/time/time.h"

namespace {

// Starts an endless loop on each of 1,000 components, so the number of waiting sequences stays the
// same however many iterations run. Only the clock's advance and the scheduler's resume pass are
// timed.
struct Ticker : wisp::Component {
  int ticks = 0;
  wisp::Sequence Loop() {
    for (;;) {
      ++ticks;
      co_await wisp::NextFrame();
    }
  }
};

void BM_Resume1000Sequences(benchmark::State& state) {
  using namespace wisp;
  // Clears objects and clock state that earlier benchmarks in the same process may have left.
  SceneManager::Get().DestroyAll();
  Time::Reset();
  std::vector<Ticker*> tickers;
  for (int i = 0; i < 1000; ++i) {
    Ticker& t = Object::Create("ticker").AddComponent<Ticker>();
    t.StartSequence(t.Loop());
    tickers.push_back(&t);
  }
  for (auto _ : state) {
    Time::BeginFrame(1.0 / 60);
    SequenceScheduler::Get().ResumeFrame();
  }
  benchmark::DoNotOptimize(tickers.front()->ticks);
  SceneManager::Get().DestroyAll();
}
BENCHMARK(BM_Resume1000Sequences)->Unit(benchmark::kMicrosecond);

}  // namespace
