// The achievement store: loading 200 definitions with their saved states from the SQLite store
// (what start-up does), and one frame of the game while three notification cards animate their
// progress bars (player loop plus the UI's draw list), beside the same frame without cards.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "achievements/achievement_manager.h"
#include "achievements/achievement_stack.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/resources.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/time/player_loop.h"
#include "platform/time/sequence_scheduler.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"

namespace wisp {
namespace {

namespace fs = std::filesystem;

constexpr int kDefinitions = 200;

std::vector<AchievementInfromation> Definitions(int n) {
  std::vector<AchievementInfromation> list(n);
  for (int i = 0; i < n; ++i) {
    AchievementInfromation& a = list[i];
    a.Key = "achievement" + std::to_string(i);
    a.DisplayName = "Achievement " + std::to_string(i);
    a.Description = "Do the thing number " + std::to_string(i);
    a.Progression = i % 2 == 0;
    a.ProgressGoal = 100;
    a.NotificationFrequency = 10;
    a.CompletionReward = 5;
  }
  return list;
}

// Every benchmark runs this at both ends, because the scene, scheduler, tweens, clock and UI are
// process-wide and would otherwise carry over into the next one.
void Reset() {
  SceneManager::Get().DestroyAll();
  SequenceScheduler::Get().Clear();
  Tweens::Reset();
  Time::Reset();
  UI::Reset();
}

// The template is built inactive so the fields can be set before anything wakes; ActivateBuilt
// then starts the component with the full list in place. Callers index States straight after this
// returns. The scene owns the result, so the reference is dead after Reset.
AchievementManager& MakeStore(std::vector<AchievementInfromation> list) {
  Resources::SetContentRoots({WISP_CONTENT_DIR});
  std::string error;
  const Prefab* prefab = Resources::Load("UI/Achievement Manager", error);
  InstantiateResult built = TryInstantiate(*prefab, nullptr, /*activate=*/false);
  AchievementManager& store = *built.root->GetComponent<AchievementManager>();
  store.AchievementList = std::move(list);
  store.DisplayAchievements = true;
  store.UseFinalAchievement = false;
  store.DisplayTime = 1e9f;  // cards stay for the whole run
  SceneManager::Get().ActivateBuilt(*built.root);
  return store;
}

// Declare it after the opening Reset and before the store: it is then destroyed last, once the
// closing Reset has removed the objects. The process id in the folder name keeps parallel runs
// apart.
class TempStore {
 public:
  TempStore() : dir_(fs::temp_directory_path() / ("wisp_bench_ach_" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Prefs::Open(dir_ / "prefs.sqlite3");
  }
  // The database is closed before its folder is deleted.
  ~TempStore() {
    Prefs::Close();
    fs::remove_all(dir_);
  }

 private:
  fs::path dir_;
};

void BM_LoadStoreStates200(benchmark::State& state) {
  Reset();
  TempStore prefs;
  AchievementManager& store = MakeStore(Definitions(kDefinitions));
  // Values run 0 to 99 and start again at i = 100, so every one stays below the goal of 100.
  for (int i = 0; i < kDefinitions; ++i) store.States[i].Progress = static_cast<float>(i % 100);
  // Saved once outside the loop, so only reading is timed.
  store.SaveAchievementState();
  for (auto _ : state) {
    store.LoadAchievementState();
    benchmark::DoNotOptimize(store.States.data());
  }
  state.counters["states"] = static_cast<double>(store.States.size());
  Reset();
}
BENCHMARK(BM_LoadStoreStates200)->Unit(benchmark::kMicrosecond);

// The whole start-up of the store: the template built and woken, its states read.
void BM_WakeStore200(benchmark::State& state) {
  Reset();
  TempStore prefs;
  {
    AchievementManager& store = MakeStore(Definitions(kDefinitions));
    // Leaves saved states on disk for the timed wakes to find; the Reset below then removes this
    // first store.
    store.SaveAchievementState();
  }
  Reset();
  const std::vector<AchievementInfromation> list = Definitions(kDefinitions);
  for (auto _ : state) {
    // The list is passed by value, so each timed pass includes copying 200 definitions as well as
    // looking up and building the template.
    AchievementManager& store = MakeStore(list);
    benchmark::DoNotOptimize(&store);
    state.PauseTiming();
    // Tearing down is kept off the clock, and leaves one store alive at a time.
    Reset();
    state.ResumeTiming();
  }
  Reset();
}
BENCHMARK(BM_WakeStore200)->Unit(benchmark::kMicrosecond);

void Frame(UiDrawList& list) {
  PlayerLoop::RunFrame(1.0 / 60);
  UI::BuildDrawList(list);
  benchmark::DoNotOptimize(list.canvases.data());
}

// Three fresh progress cards: each fills its bar over 0.9 s (0.3 s delay, 0.6 s tween).
void ShowThreeCards(AchievementManager& store) {
  RectTransform* panel = store.Stack->GetCurrentStack();
  // Destruction must be immediate: the condition rereads childCount, so a deferred removal would
  // never let the loop end.
  while (panel->transform().childCount() > 0)
    SceneManager::Get().DestroyImmediate(panel->transform().children().back()->gameObject());
  for (int i = 0; i < 3; ++i) {
    // Progress becomes 10, 20 and 30 of 100, each a multiple of the notification frequency.
    store.States[i] = AchievementState(10.0f * static_cast<float>(i + 1), false);
    store.DisplayUnlock(i);
  }
}

void BM_FrameWithThreeCards(benchmark::State& state) {
  Reset();
  AchievementManager& store = MakeStore(Definitions(6));
  // Definitions marks only even indices as progressive, so without this card 1 would have no
  // progress.
  for (int i = 0; i < 3; ++i) store.AchievementList[i].Progression = true;
  UiDrawList list;
  int frame = 0;
  for (auto _ : state) {
    // 54 frames at 1/60 s make 0.9 s, one full card animation, so new cards replace the old just
    // as their bars finish.
    if (frame++ % 54 == 0) {
      state.PauseTiming();
      ShowThreeCards(store);
      state.ResumeTiming();
    }
    Frame(list);
  }
  // Read before Reset destroys the panel.
  state.counters["cards"] = static_cast<double>(store.Stack->GetCurrentStack()->transform().childCount());
  Reset();
}
BENCHMARK(BM_FrameWithThreeCards);

void BM_FrameWithoutCards(benchmark::State& state) {
  Reset();
  MakeStore(Definitions(3));
  UiDrawList list;
  for (auto _ : state) Frame(list);
  Reset();
}
BENCHMARK(BM_FrameWithoutCards);

}  // namespace
}  // namespace wisp
