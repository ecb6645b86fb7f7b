#include <fstream>

#include "core/game_data_manager.h"
#include "fuzz/fuzz_targets.h"
#include "platform/device/application.h"
#include "platform/log/log.h"
#include "platform/reflect/resources.h"
#include "platform/scene/scene.h"

namespace wisp::fuzz {

namespace {
// The shipped catalogue manager, reading its file from the scratch folder; made again when the
// scene it lives in was torn down.
GameDataManager& Catalogue() {
  if (auto* found = SceneManager::Get().FindObjectOfType<GameDataManager>(true)) return *found;
  Resources::SetContentRoots({WISP_CONTENT_DIR});  // the shipped catalogue
  Application::SetPersistentDataPath(ScratchDir().string());
  std::filesystem::remove(ScratchDir() / "iData.json");
  GameDataManager::AutoInit();
  return *GameDataManager::get();
}
}  // namespace

void ItemsFile(std::string_view bytes) {
  GameDataManager& items = Catalogue();
  std::ofstream(items.itemsDataPath, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  items.LoadItems();
  items.SerializeItems();  // what a save writes, without the syncs to disk
}

}  // namespace wisp::fuzz

#ifdef WISP_FUZZ_ENTRY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int quiet = wisp::Log::AddSink([](wisp::LogLevel, std::string_view) {}, wisp::LogLevel::Error);
  (void)quiet;
  wisp::fuzz::ItemsFile(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
#endif
