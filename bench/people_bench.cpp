// 200 animated people in one frame: the shipped person template walking (its animator with the
// Person clips posing the parts of its rig), and 200 skinned glTF models playing a clip of their
// own (joint objects moved by the animator, bent on the GPU). Each is measured as a player-loop
// frame (the animators' update and everything else a frame runs) and as the render of that frame
// into a 540 × 960 offscreen picture, against the render of the same ground with nobody on it
// (the picture's read-back is in every render figure).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "../tests/support/gltf_builder.h"
#include "platform/anim/animator.h"
#include "platform/camera/camera.h"
#include "platform/log/log.h"
#include "platform/model/model_library.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/resources.h"
#include "platform/render/light.h"
#include "platform/render/model_renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/shape_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/time/engine_systems.h"
#include "platform/time/player_loop.h"

namespace wisp {
namespace {

namespace fs = std::filesystem;
constexpr int kPeople = 200;
constexpr double kFrame = 1.0 / 60.0;

enum class Crowd { Nobody, People, Models };

// A ground, a camera above it looking down the crowd, a light, and 200 walkers on a 20 × 10 grid.
class Scene200 {
 public:
  explicit Scene200(Crowd crowd) : models_(fs::temp_directory_path() / "wisp_bench_models") {
    quiet_ = Log::AddSink([](LogLevel, std::string_view) {}, LogLevel::Error);
    EngineSystems::Reset();
    fs::create_directories(models_ / "Models");
    testing::GltfBuilder bar = testing::SkinnedBar();
    bar.doc["animations"][0]["samplers"][0]["interpolation"] = "LINEAR";  // the tip turns a little every frame
    bar.WriteGlb(models_ / "Models" / "Bar.glb");
    Resources::SetContentRoots({models_, fs::path(WISP_CONTENT_DIR)});
    ModelLibrary::ClearCache();
    AnimationClipSet::ClearCache();
    Object& camera = Object::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({19, 12, -14});
    camera.transform().LookAt({19, 0, 12});
    camera.AddComponent<Camera>();
    Object& ground = Object::Create("Ground");
    ground.transform().SetLocalScale({5, 1, 4});
    ground.transform().SetPosition({19, 0, 10});
    ground.AddComponent<ShapeRenderer>().shape = PrimitiveShape::Plane;
    const Prefab* person = Resources::Load("People/Person");
    std::vector<std::string> errors;
    const auto controller = AnimatorController::Parse(
        Json::parse(R"({"clips": "Models/Bar.glb", "states": [{"name": "Bend", "clip": "Bend", "loop": true}]})"), "bench", errors);
    for (int i = 0; crowd != Crowd::Nobody && i < kPeople; ++i) {
      const Vec3 at((i % 20) * 2.0f, 0, (i / 20) * 2.0f);
      if (crowd == Crowd::People && person) {
        if (Object* p = Instantiate(*person, at, Quat(1, 0, 0, 0))) p->GetComponent<Animator>()->SetBool("IsWalking", true);
      } else if (crowd == Crowd::Models) {
        Object& o = Object::Create("Bar");
        o.SetActive(false);
        o.transform().SetPosition(at);
        o.AddComponent<ModelRenderer>().model = "Bar.glb";
        o.SetActive(true);
        o.AddComponent<Animator>().SetController(controller);
      }
    }
    PlayerLoop::RunFrame(kFrame);
  }
  ~Scene200() {
    SceneManager::Get().DestroyAll();
    Resources::SetContentRoots({fs::path(WISP_CONTENT_DIR)});
    ModelLibrary::ClearCache();
    AnimationClipSet::ClearCache();
    fs::remove_all(models_);
    Log::RemoveSink(quiet_);
  }

 private:
  fs::path models_;
  int quiet_ = 0;
};

void Frames(benchmark::State& state, Crowd crowd) {
  Scene200 scene(crowd);
  for (auto _ : state) PlayerLoop::RunFrame(kFrame);
}

void Renders(benchmark::State& state, Crowd crowd) {
  Scene200 scene(crowd);
  PixelImage image;
  std::string error;
  if (!RenderOffscreen(540, 960, image, error)) {
    state.SkipWithError(("no offscreen GL: " + error).c_str());
    return;
  }
  for (auto _ : state) {
    PlayerLoop::RunFrame(kFrame);
    RenderOffscreen(540, 960, image, error);
  }
  // WISP_BENCH_PICTURES=DIR keeps the last picture of each crowd, to look at.
  if (const char* dir = std::getenv("WISP_BENCH_PICTURES")) WritePng(image, std::string(dir) + "/crowd_" + std::to_string(static_cast<int>(crowd)) + ".png", error);
}

void BM_Frame200PeopleWalking(benchmark::State& s) { Frames(s, Crowd::People); }
void BM_Frame200SkinnedModelsPlayingAClip(benchmark::State& s) { Frames(s, Crowd::Models); }
void BM_FrameOfTheEmptyGround(benchmark::State& s) { Frames(s, Crowd::Nobody); }
void BM_FrameAndRender200PeopleWalking(benchmark::State& s) { Renders(s, Crowd::People); }
void BM_FrameAndRender200SkinnedModels(benchmark::State& s) { Renders(s, Crowd::Models); }
void BM_FrameAndRenderOfTheEmptyGround(benchmark::State& s) { Renders(s, Crowd::Nobody); }
BENCHMARK(BM_Frame200PeopleWalking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame200SkinnedModelsPlayingAClip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOfTheEmptyGround)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAndRender200PeopleWalking)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameAndRender200SkinnedModels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameAndRenderOfTheEmptyGround)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wisp
