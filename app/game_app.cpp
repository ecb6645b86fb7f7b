/*
 * Brings a game up from its options, takes it down again, and prints the preferences store with or
 * without a running game. StartGame checks the content roots and the level first, then opens the
 * data folder and store, sets randomness, input, clocks and services, hooks the engine layers
 * together and at last loads scene 0. Each step leans on global state left by the ones before it,
 * so their order matters. InstallSceneBuilder only registers callbacks; the level itself is built
 * later, when the game scene is.
 */
#include "game_app.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/game_audio.h"
#include "core/game_data_manager.h"
#include "level_check.h"
#include "platform/camera/camera_confiner.h"
#include "platform/device/application.h"
#include "platform/device/external_address.h"
#include "platform/device/network.h"
#include "platform/fx/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/resources.h"
#include "platform/scene/scene.h"
#include "platform/store/data_dir.h"
#include "platform/store/prefs.h"
#include "platform/time/engine_systems.h"
#include "platform/store/sqlite_prefs_backend.h"
#include "platform/time/sequence_scheduler.h"
#include "platform/time/time.h"
#include "platform/time/utc_clock.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "services/offline_services_kit.h"

namespace wisp {

namespace fs = std::filesystem;

namespace {

// The position of "Scenes/Game" in kBuildScenes. StartGame loads index 0 by number as well, so
// reordering the list means changing both.
constexpr int kGameSceneIndex = 1;
const char* const kBuildScenes[] = {"Scenes/Loading", "Scenes/Game"};

// Stores a value as an int only when the whole text is one: "12" and "-5" become ints, while
// "12a", "+5" and an empty value stay strings. from_chars stops at the first character it cannot
// use, so comparing `end` with the end of the text is what turns "12a" away.
void ApplySetPrefs(const Options& options) {
  for (const auto& [key, value] : options.setPrefs) {
    int n = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec == std::errc() && end == value.data() + value.size()) {
      Prefs::SetInt(key, n);
      continue;
    }
    // A text of digits too large for an int, such as 99999999999, also ends up as a string, but
    // with a warning, because code that asks for an int would not find one.
    if (ec == std::errc::result_out_of_range && end == value.data() + value.size())
      Log::Warning("--set-pref " + key + "=" + value + ": the number is outside the int range, so it is stored as a string");
    Prefs::SetString(key, value);
  }
}

// A level given on the command line is placed into the game scene as an authored level root,
// before the scene's own objects wake, exactly like a level dropped into the scene while authoring.
void InstallSceneBuilder(const Options& options) {
  // The scene manager keeps the builder after this function returns, so the lambda captures its
  // own copy of the level and not a reference to the options.
  std::optional<std::string> level = options.level;
  SceneManager::Get().SetSceneBuilder(
      [level](const std::string& path, Scene& scene) {
        if (level && scene.buildIndex() == kGameSceneIndex) {
          std::string error;
          // The option may be a file on disk or a resource path; an existing file wins.
          const Prefab* prefab = fs::exists(*level) ? Resources::LoadFile(*level, error) : Resources::Load(*level, error);
          if (prefab) {
            // Built without activation, so that building errors are logged before anything wakes.
            // ActivateBuilt then runs ahead of BuildScene, which keeps the level first. A level
            // that fails here is logged and the scene is still built without it.
            InstantiateResult built = TryInstantiate(*prefab, nullptr, false);
            for (const std::string& e : built.errors) Log::Error(e);
            if (built.root) SceneManager::Get().ActivateBuilt(*built.root);
          } else {
            Log::Error("--level " + *level + ": " + error);
          }
        }
        return BuildScene(path, scene);
      },
      [](const std::string& path) { return Resources::Locate("", path).has_value(); });
}

// The engine's layers meet here: confining volumes may be colliders, particles hit the physics
// world.
void ConnectEngineLayers() {
  // A volume without a collider gives no bounds instead of an empty box.
  CameraConfiner::SetBoundsProvider([](const Object& volume) -> std::optional<Bounds> {
    if (const Collider* c = volume.GetComponent<Collider>()) return c->bounds();
    return std::nullopt;
  });
  ParticleSystem::SetWorldQuery([](const Vec3& from, const Vec3& to, int layerMask) -> std::optional<ParticleHit> {
    const Vec3 d = to - from;
    const float length = glm::length(d);
    RaycastHit hit;
    // Raycast gets a unit direction and a distance: from (0,0,0) to (0,0,5) it is (0,0,1) and 5.
    // Equal end points have no direction and would divide by zero, so they count as no hit.
    if (length <= 0 || !Physics::Raycast(from, d / length, hit, length, layerMask)) return std::nullopt;
    Collider* c = hit.collider.get();
    // The hit point is reported even when the hit carries no collider; the object is then an empty
    // reference.
    return ParticleHit{c ? Ref<Object>(&c->gameObject()) : Ref<Object>(), hit.point};
  });
}

}  // namespace

// Returns at the first step that fails, with the reason in `error`.
bool StartGame(const Options& options, std::string& error) {
  std::vector<fs::path> roots(options.contentRoots.begin(), options.contentRoots.end());
  roots.emplace_back(WISP_CONTENT_DIR);
  for (const fs::path& r : roots)
    if (!fs::is_directory(r)) {
      error = "content root " + r.string() + " is not a folder";
      return false;
    }
  // Must come before LevelProblems, which finds and loads the level through Resources.
  Resources::SetContentRoots(roots);
  if (options.level) {
    const std::vector<std::string> problems = LevelProblems(*options.level);
    // A bad level stops the start here, before the data folder is resolved or the store opened, so
    // a mistyped path changes no stored data.
    if (!problems.empty()) {
      error = "--level " + *options.level + " does not load cleanly, so it is not played:";
      for (const std::string& p : problems) error += "\n  " + p;
      return false;
    }
  }

  auto dataDir = DataDir::Resolve(options.dataDir);
  if (!dataDir) {
    error = "no data folder could be chosen or created";
    return false;
  }
  Application::SetPersistentDataPath(dataDir->string());
  Application::SetEditor(options.editor);
  // Headless runs see the network as told (on unless --network off); a window asks the device.
  Network::SetOverride(options.headless ? std::optional<bool>(options.network.value_or(true)) : options.network);
  ExternalAddress::SetHeadless(options.headless);
  Prefs::Open(*dataDir / kPrefsFileName);
  // Needs the open store, and comes before AutoInit and the first scene so that they start with
  // these values in place.
  ApplySetPrefs(options);

  // Without a seed the generator starts from 1, not from the clock, so repeated runs begin with
  // the same random state.
  Random::InitState(options.seed.value_or(1));
  // On the desktop the mouse stands in for a finger, in the window and in its headless replays.
  Input::SetMouseStandsInForTouch(true);
  Time::Reset();
  if (options.utcNow) UtcClock::StartAt(*options.utcNow);
  else UtcClock::StartFromSystemClock();
  if (!options.editor)
    ServicesKit::Install(std::make_unique<OfflineServicesKit>(*dataDir, OfflineServicesKit::LoadSettings()));

  ConnectEngineLayers();
  GameAudio::Install();
  std::vector<std::string> scenes(std::begin(kBuildScenes), std::end(kBuildScenes));
  // Scenes are addressed by their index in this list, so it is set before the load by index below.
  SceneManager::Get().SetBuildScenes(scenes);
  InstallSceneBuilder(options);

  GameDataManager::AutoInit();
  if (!SceneManager::Get().LoadSceneImmediate(0)) {
    error = "the loading scene could not be built";
    return false;
  }
  return true;
}

void StopGame() {
  EngineSystems::Reset();
  ServicesKit::Install(nullptr);
  Application::SetEditor(false);
}

void DumpPrefs() {
  for (const auto& [key, value] : Prefs::AllSorted()) std::printf("%s=%s\n", key.c_str(), value.c_str());
  std::fflush(stdout);
}

// Reads the store without starting the game. A store file that does not exist yet is an empty
// store: nothing is printed and the exit code is kExitOk.
int DumpPrefsOnly(const Options& options) {
  auto dataDir = DataDir::Resolve(options.dataDir);
  if (!dataDir) {
    std::fprintf(stderr, "wisp: no data folder could be chosen or created\n");
    return kExitBadArguments;
  }
  const fs::path file = *dataDir / kPrefsFileName;
  std::error_code ec;
  if (!fs::exists(file, ec)) return kExitOk;  // nothing stored yet
  std::string error;
  auto store = SqlitePrefsBackend::OpenReadOnly(file, error);
  if (!store) {
    std::fprintf(stderr, "wisp: cannot read the store \"%s\": %s\n", file.c_str(), error.c_str());
    return kExitUnreadableStore;
  }
  // DumpPrefs prints whatever backend Prefs holds, so the read-only store is put in its place for
  // the call and closed afterwards.
  Prefs::UseBackend(std::move(store));
  DumpPrefs();
  Prefs::Close();
  return kExitOk;
}

}  // namespace wisp
