// 200 animated people in one frame: the shipped person template walking (its animator with the
// Person clips posing the parts of its rig), and 200 shipped skinned faces (content/Models/
// Face.glb) talking, their "Talk" clip moving the joint objects and the GPU bending the mesh. Each is measured as a player-loop
// frame (the animators' update and everything else a frame runs) and as the render of that frame
// into an offscreen picture, against the render of the same ground with nobody on it (the
// picture's read-back is in every render figure).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/anim/animator.h"
#include "platform/camera/camera.h"
#include "platform/log/log.h"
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

constexpr int kPeople = 200;
constexpr double kFrame = 1.0 / 60.0;

enum class Crowd { Nobody, People, Models };

// A ground, a camera above it looking down the crowd, a light, and 200 walkers on a 20 × 10 grid.
class Scene200 {
 public:
  explicit Scene200(Crowd crowd) {
    quiet_ = Log::AddSink([](LogLevel, std::string_view) {}, LogLevel::Error);
    EngineSystems::Reset();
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
        Json::parse(R"({"clips": "Models/Face.glb", "states": [{"name": "Talk", "clip": "Talk", "loop": true}]})"), "bench", errors);
    for (int i = 0; crowd != Crowd::Nobody && i < kPeople; ++i) {
      const Vec3 at((i % 20) * 2.0f, 0, (i / 20) * 2.0f);
      if (crowd == Crowd::People && person) {
        if (Object* p = Instantiate(*person, at, Quat(1, 0, 0, 0))) p->GetComponent<Animator>()->SetBool("IsWalking", true);
      } else if (crowd == Crowd::Models) {
        Object& o = Object::Create("Face");
        o.SetActive(false);
        o.transform().SetPosition(at);
        o.transform().SetLocalScale(Vec3(1.6f));
        o.transform().SetEulerAngles({0, 180, 0});  // towards the camera
        o.AddComponent<ModelRenderer>().model = "Face.glb";
        o.SetActive(true);
        o.AddComponent<Animator>().SetController(controller);
      }
    }
    PlayerLoop::RunFrame(kFrame);
  }
  ~Scene200() {
    SceneManager::Get().DestroyAll();
    Log::RemoveSink(quiet_);
  }

 private:
  int quiet_ = 0;
};

void Frames(benchmark::State& state, Crowd crowd) {
  Scene200 scene(crowd);
  for (auto _ : state) PlayerLoop::RunFrame(kFrame);
}

// At 540 × 960 (a phone's picture, llvmpipe drawing it) and at 54 × 96, where drawing costs
// little and the figure is mostly what the renderer hands over.
void Renders(benchmark::State& state, Crowd crowd) {
  Scene200 scene(crowd);
  PixelImage image;
  std::string error;
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  if (!RenderOffscreen(width, height, image, error)) {
    state.SkipWithError(("no offscreen GL: " + error).c_str());
    return;
  }
  for (auto _ : state) {
    PlayerLoop::RunFrame(kFrame);
    RenderOffscreen(width, height, image, error);
  }
  // WISP_BENCH_PICTURES=DIR keeps the last picture of each crowd, to look at.
  if (const char* dir = std::getenv("WISP_BENCH_PICTURES")) WritePng(image, std::string(dir) + "/crowd_" + std::to_string(static_cast<int>(crowd)) + ".png", error);
}

void BM_Frame200PeopleWalking(benchmark::State& s) { Frames(s, Crowd::People); }
void BM_Frame200SkinnedFacesTalking(benchmark::State& s) { Frames(s, Crowd::Models); }
void BM_FrameOfTheEmptyGround(benchmark::State& s) { Frames(s, Crowd::Nobody); }
void BM_FrameAndRender200PeopleWalking(benchmark::State& s) { Renders(s, Crowd::People); }
void BM_FrameAndRender200SkinnedFaces(benchmark::State& s) { Renders(s, Crowd::Models); }
void BM_FrameAndRenderOfTheEmptyGround(benchmark::State& s) { Renders(s, Crowd::Nobody); }
BENCHMARK(BM_Frame200PeopleWalking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame200SkinnedFacesTalking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOfTheEmptyGround)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAndRender200PeopleWalking)->Args({540, 960})->Args({54, 96})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameAndRender200SkinnedFaces)->Args({540, 960})->Args({54, 96})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameAndRenderOfTheEmptyGround)->Args({540, 960})->Args({54, 96})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wisp
