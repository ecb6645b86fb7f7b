// The preferences store on disk: a read of an existing int key, and a durable (committed) write.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/store/prefs.h"

namespace {

// A store file in a fresh temp folder for one benchmark run, removed afterwards.
class TempStore {
 public:
  TempStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wisp-store-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    if (!wisp::Prefs::Open(dir_ / wisp::kPrefsFileName)) std::abort();
  }
  ~TempStore() {
    wisp::Prefs::Close();
    std::filesystem::remove_all(dir_);
  }

 private:
  std::filesystem::path dir_;
};

void BM_PrefsGetInt(benchmark::State& state) {
  TempStore store;
  for (int i = 0; i < 200; ++i) wisp::Prefs::SetInt("AchievementState_" + std::to_string(i), i);
  wisp::Prefs::SetInt("CurrentCoins", 1250);
  for (auto _ : state) benchmark::DoNotOptimize(wisp::Prefs::GetInt("CurrentCoins"));
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsSetIntCommitted(benchmark::State& state) {
  TempStore store;
  int coins = 0;
  for (auto _ : state) wisp::Prefs::SetInt("CurrentCoins", ++coins);
}
BENCHMARK(BM_PrefsSetIntCommitted);

}  // namespace
