// The first opening of the shop with 100 skins and 100 accessories in the catalogue: 200 tiles
// from the shipped tile template, the current skin's preview model with its accessory pieces, and
// the items file written for the selection the opening makes. Goal: under 5 ms.
//
//   scripts/build build/rel Release && ./build/rel/wisp_bench --benchmark_filter=Shop
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "collection/shop_manager.h"
#include "core/game_data_manager.h"
#include "game_app.h"
#include "platform/log/log.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/resources.h"
#include "platform/scene/scene.h"
#include "platform/time/player_loop.h"

namespace wisp {
namespace {

namespace fs = std::filesystem;
constexpr int kRecordsPerKind = 100;

// Grows each list to 100 records by copying the shipped ones under new ids; the first skin stays
// the current one, and one accessory in the middle is current too.
void HundredOfEach(GameDataManager& catalogue) {
  const std::vector<SkinItemData> skins = catalogue.skinsList;
  const std::vector<AccessoryItemData> accessories = catalogue.accessoryList;
  catalogue.skinsList.clear();
  catalogue.accessoryList.clear();
  for (int i = 0; i < kRecordsPerKind; ++i) {
    SkinItemData skin = skins[i % skins.size()];
    skin.itemID += "_" + std::to_string(i);
    skin.isCurrent = i == 0;
    skin.isUnlocked = i % 3 == 0;
    catalogue.skinsList.push_back(skin);
    AccessoryItemData accessory = accessories[i % accessories.size()];
    accessory.itemID = accessories[i % accessories.size()].itemID;  // the pieces the models carry
    if (i >= static_cast<int>(accessories.size())) accessory.itemID += "_" + std::to_string(i);
    accessory.isCurrent = i == 2;
    accessory.isUnlocked = i % 2 == 0;
    catalogue.accessoryList.push_back(accessory);
  }
}

void BM_ShopFirstOpeningWith100SkinsAnd100Accessories(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / "wisp_bench_shop";
  fs::remove_all(data);
  const int quiet = Log::AddSink([](LogLevel, std::string_view) {}, LogLevel::Error);
  Options options;
  options.headless = true;
  options.dataDir = data.string();
  std::string error;
  if (!StartGame(options, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (int i = 0; i < 5; ++i) PlayerLoop::RunFrame(1.0 / 60);
  HundredOfEach(*GameDataManager::get());
  const Prefab* shopTemplate = Resources::Load("UI/Shop");
  Object& anchor = Object::Create("Preview Anchor");
  size_t tiles = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ShopManager* shop = Instantiate(*shopTemplate)->GetComponent<ShopManager>();
    shop->modelPlaceholder = &anchor;
    state.ResumeTiming();
    shop->OpenShop();
    state.PauseTiming();
    tiles = shop->allSkinList.size() + shop->allAccesoryList.size();
    Destroy(shop->gameObject());
    if (Object* model = shop->currentModel.get()) Destroy(*model);
    SceneManager::Get().EndOfFrame();
    state.ResumeTiming();
  }
  state.counters["tiles"] = static_cast<double>(tiles);
  StopGame();
  Log::RemoveSink(quiet);
  fs::remove_all(data);
}
BENCHMARK(BM_ShopFirstOpeningWith100SkinsAnd100Accessories)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wisp
