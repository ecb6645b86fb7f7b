// No camera of a shipped level shows the end of the ground with sky below it. Every virtual
// camera of the game scene and of the level is placed as it would be in play (a camera that
// follows the ghost at the corners and edge middles of the ground the ghost walks on), and rays
// through its picture, at the headless screen's shape and at a tall phone's, must meet the
// level's solid shapes wherever they point below the horizon.
#include <glm/gtc/matrix_inverse.hpp>
#include <sstream>

#include "core/level_session.h"
#include "core/player_character.h"
#include "ghost/assign_player_to_camera.h"
#include "housing/house_builder_ui.h"
#include "platform/camera/virtual_camera.h"
#include "platform/physics/collider.h"
#include "platform/render/shape_renderer.h"
#include "support/game.h"

namespace wisp {
namespace {

constexpr float kHeadlessAspect = 1080.0f / 1920.0f;
constexpr float kTallPhoneAspect = 9.0f / 19.5f;
// Ground met farther away than this has faded into the sky with the fog: it is the horizon.
constexpr float kHorizonDistance = 200;
constexpr float kGhostRadius = 0.3f;

// A solid box of the picture: the inverse of its draw matrix takes the world into the unit box.
struct Solid {
  Mat4 toLocal;
  Vec3 lo, hi;
};

std::vector<Solid> SolidShapes() {
  std::vector<Solid> out;
  for (const ShapeRenderer* s : SceneManager::Get().FindObjectsOfType<ShapeRenderer>()) {
    if (!s->enabled() || s->color.a < 1) continue;
    if (s->shape == PrimitiveShape::Box) out.push_back({glm::inverse(s->drawMatrix()), Vec3(-0.5f), Vec3(0.5f)});
    if (s->shape == PrimitiveShape::Plane) out.push_back({glm::inverse(s->drawMatrix()), {-5, -1e-3f, -5}, {5, 1e-3f, 5}});
  }
  return out;
}

// Whether the ray meets the box within `maxDistance` (the parameter carries over through the
// affine map, so it is measured in world units along a unit direction).
bool Hits(const Solid& s, const Vec3& origin, const Vec3& direction, float maxDistance) {
  const Vec3 o = Vec3(s.toLocal * Vec4(origin, 1)), d = Vec3(s.toLocal * Vec4(direction, 0));
  float enter = 0, leave = maxDistance;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(d[axis]) < 1e-9f) {
      if (o[axis] < s.lo[axis] || o[axis] > s.hi[axis]) return false;
      continue;
    }
    float a = (s.lo[axis] - o[axis]) / d[axis], b = (s.hi[axis] - o[axis]) / d[axis];
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    leave = std::min(leave, b);
    if (enter > leave) return false;
  }
  return true;
}

// The walkable ground: the solid colliders whose top is at the ground's height, as one rectangle.
Bounds WalkableGround() {
  Vec3 lo(1e9f), hi(-1e9f);
  for (const Collider* c : SceneManager::Get().FindObjectsOfType<Collider>()) {
    const Bounds b = c->bounds();
    if (c->isTrigger() || !c->enabled() || std::abs(b.max().y) > 0.05f || std::min(b.extents.x, b.extents.z) < 1) continue;
    lo = glm::min(lo, b.min());
    hi = glm::max(hi, b.max());
  }
  return Bounds::FromMinMax(lo, hi);
}

// Where the ghost may stand: the ground's corners and edge middles, a body's radius inside.
std::vector<Vec3> GhostLimits(const Bounds& ground) {
  const Vec3 lo = ground.min() + Vec3(kGhostRadius), hi = ground.max() - Vec3(kGhostRadius);
  const float mx = (lo.x + hi.x) / 2, mz = (lo.z + hi.z) / 2;
  return {{lo.x, 0, lo.z}, {mx, 0, lo.z}, {hi.x, 0, lo.z}, {lo.x, 0, mz}, {mx, 0, mz},
          {hi.x, 0, mz},   {lo.x, 0, hi.z}, {mx, 0, hi.z}, {hi.x, 0, hi.z}};
}

std::string PathOf(const Object& o) {
  const Transform* parent = o.transform().parent();
  return parent ? PathOf(parent->gameObject()) + "/" + o.name() : o.name();
}

std::string Describe(const Vec3& v) {
  std::ostringstream s;
  s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return s.str();
}

// The first point of the picture that shows sky below the horizon, as "x,y of the picture in
// 0..1 from the bottom left"; empty when there is none.
std::string SkyBelowTheHorizon(const CameraState& view, float aspect, const std::vector<Solid>& solids) {
  const Vec3 forward = view.rotation * Vec3(0, 0, 1), up = view.rotation * Vec3(0, 1, 0), right = view.rotation * Vec3(1, 0, 0);
  const float halfHeight = std::tan(glm::radians(view.fieldOfView) / 2), halfWidth = halfHeight * aspect;
  constexpr int kSteps = 12;
  for (int row = 0; row <= kSteps; ++row) {
    for (int column = 0; column <= kSteps; ++column) {
      const float u = column / float(kSteps), v = row / float(kSteps);
      const Vec3 d = glm::normalize(forward + right * ((u * 2 - 1) * halfWidth) + up * ((v * 2 - 1) * halfHeight));
      if (d.y >= -1e-3f || view.position.y / -d.y > kHorizonDistance) continue;  // the sky above, or the horizon
      bool seen = false;
      for (const Solid& s : solids)
        if ((seen = Hits(s, view.position, d, kHorizonDistance))) break;
      if (!seen) {
        std::ostringstream where;
        where << u << "," << v;
        return where.str();
      }
    }
  }
  return "";
}

struct Shot {
  std::string camera;
  CameraState view;
  std::string ghostAt;  // where the followed ghost stood, for the message
};

class CameraFramingTest : public testing::GameTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    options.contentRoots.clear();
    const std::string level = GetParam();
    if (level == "House") GameManager::currentGameMode = GameMode::Housing;
    else options.level = "Levels/" + level;
  }

  // Every placement each virtual camera takes in play.
  std::vector<Shot> Shots() {
    std::vector<Shot> shots;
    PlayerCharacter* ghost = LevelSession::CurrentCharacter();
    Object* ghostObject = ghost ? &ghost->gameObject() : nullptr;
    const std::vector<Vec3> limits = GhostLimits(WalkableGround());
    for (VirtualCamera* cam : SceneManager::Get().FindObjectsOfType<VirtualCamera>(/*includeInactive=*/true)) {
      const std::string name = PathOf(cam->gameObject());
      if (ghostObject && cam->GetComponent<AssignPlayerToCamera>()) {
        cam->Follow(ghostObject);
        cam->LookAt(ghostObject);
      }
      std::vector<Object*> targets;
      if (cam->follow.get() == ghostObject && ghostObject) {
        for (const Vec3& p : limits) {
          ghostObject->transform().SetPosition(p);
          shots.push_back({name, Place(*cam), Describe(p)});
        }
        continue;
      }
      if (name.find("Select Cam") != std::string::npos)  // the house's close look at a spot being furnished
        for (HouseBuilderUI* spot : SceneManager::Get().FindObjectsOfType<HouseBuilderUI>(true)) {
          cam->Follow(&spot->gameObject());
          cam->LookAt(&spot->gameObject());
          shots.push_back({name, Place(*cam), "spot " + spot->gameObject().name()});
        }
      else
        shots.push_back({name, Place(*cam), ""});
    }
    return shots;
  }
  // Where the camera settles: it snaps to its target when it comes on.
  static CameraState Place(VirtualCamera& cam) {
    cam.UpdateState(0);
    return cam.state();
  }
};

TEST_P(CameraFramingTest, NoCameraShowsSkyBelowTheHorizon) {
  Launch();
  Step(3);
  const std::vector<Solid> solids = SolidShapes();
  const std::vector<Shot> shots = Shots();
  ASSERT_GE(shots.size(), 5u) << "the game scene's cameras are missing";
  for (const Shot& shot : shots)
    for (float aspect : {kHeadlessAspect, kTallPhoneAspect}) {
      const std::string sky = SkyBelowTheHorizon(shot.view, aspect, solids);
      EXPECT_EQ(sky, "") << GetParam() << ": camera \"" << shot.camera << "\" at " << Describe(shot.view.position)
                         << (shot.ghostAt.empty() ? "" : " following the ghost at " + shot.ghostAt) << ", aspect "
                         << aspect << ", shows sky below the horizon at " << sky << " of the picture";
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, CameraFramingTest,
                         ::testing::Values("Level_001", "Level_002", "Level_003", "Level_004", "Level_005",
                                           "Level_006", "Level_007", "Level_008", "Level_009", "Level_010",
                                           "Level_011", "Level_012", "Level_013", "Level_014", "House"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace wisp
