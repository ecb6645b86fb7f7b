/*
 * Checks the path component, which moves its object from where it stands through a list of
 * waypoints. Walker builds an object with a linear-eased path, a test then adjusts the fields, and
 * the first frame starts the movement. The tests cover straight and spline paths, parent space,
 * facing along the path and the playback calls. The last one builds a path from authored JSON and
 * follows it through its loops to its completion event.
 */
#include "platform/tween/tween_path.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/math/math_expect.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "tween_fixture.h"

namespace wisp {
namespace {

using testing::Near;

class TweenPathTest : public testing::TweenTest {
 protected:
  // The start position is the path's first point, so waypoints lists only the points after it.
  // Callers may still change fields or the parent on the returned path, as long as they do so
  // before the first Step.
  TweenPath& Walker(const Vec3& start, std::vector<Vec3> waypoints, float duration) {
    Object& o = Object::Create("walker");
    o.transform().SetLocalPosition(start);
    TweenPath& path = o.AddComponent<TweenPath>();
    path.waypoints = std::move(waypoints);
    path.duration = duration;
    path.ease = Ease::Linear;
    return path;
  }
  // The closest the object comes to each point over `frames` frames.
  std::vector<float> ClosestApproaches(TweenPath& path, const std::vector<Vec3>& points, int frames) {
    // Starts far above any distance in these tests, so the first frame replaces it.
    std::vector<float> best(points.size(), 1e9f);
    for (int i = 0; i < frames; ++i) {
      Step();
      for (size_t k = 0; k < points.size(); ++k)
        best[k] = std::min(best[k], glm::length(path.transform().position() - points[k]));
    }
    return best;
  }
};

TEST_F(TweenPathTest, ALinearPathVisitsEachWaypointAtConstantSpeed) {
  // Legs of 4 and 3 units: 7 units in 1.4 s, so the corner is passed at 0.8 s.
  TweenPath& path = Walker({0, 0, 0}, {{0, 0, 4}, {3, 0, 4}}, 1.4f);
  StepSeconds(0.4);
  EXPECT_TRUE(Near(path.transform().position(), {0, 0, 2}));
  StepSeconds(0.4);
  EXPECT_TRUE(Near(path.transform().position(), {0, 0, 4}));
  // At 5 units per second, 0.3 s covers 1.5 units of the second leg.
  StepSeconds(0.3);
  EXPECT_TRUE(Near(path.transform().position(), {1.5f, 0, 4}));
  StepSeconds(0.3);
  EXPECT_TRUE(Near(path.transform().position(), {3, 0, 4}));
  EXPECT_FALSE(path.tween().IsPlaying());
}

TEST_F(TweenPathTest, WaypointsAreInTheParentsSpace) {
  Object& level = Object::Create("level");
  level.transform().SetPosition({10, 0, 0});
  TweenPath& path = Walker({0, 0, 0}, {{0, 0, 2}}, 0.5f);
  // Keeping the local pose leaves the start at the parent's origin, so the local waypoint (0, 0,
  // 2) is (10, 0, 2) in the world.
  path.transform().SetParent(&level.transform(), false);
  StepSeconds(0.5);
  EXPECT_TRUE(Near(path.transform().position(), {10, 0, 2}));
  EXPECT_TRUE(Near(path.transform().localPosition(), {0, 0, 2}));
}

TEST_F(TweenPathTest, ASplinePassesThroughItsWaypointsAndAClosedOneComesBack) {
  const std::vector<Vec3> points{{2, 0, 2}, {4, 0, 0}, {2, 0, -2}};
  TweenPath& path = Walker({0, 0, 0}, points, 1);
  path.pathType = PathType::CatmullRom;
  path.closed = true;
  // Positions are sampled once per frame, so the object can pass a waypoint between two samples;
  // the tolerance leaves room for that.
  for (float d : ClosestApproaches(path, points, 60)) EXPECT_LT(d, 0.1f);
  // Drops the first walker's tween so that only the new one runs from here on.
  Tweens::Reset();
  TweenPath& again = Walker({0, 0, 0}, points, 1);
  again.pathType = PathType::CatmullRom;
  again.closed = true;
  StepSeconds(0.5);
  EXPECT_GT(again.transform().position().x, 3);  // rounding the far side, not cutting across
  StepSeconds(0.5);
  EXPECT_TRUE(Near(again.transform().position(), {0, 0, 0}));
}

TEST_F(TweenPathTest, OrientToPathFacesTheWayOfTravel) {
  // Two legs of 4 units in 2 s put the corner at 1 s. The checks at 0.5 s and 1.5 s fall in the
  // middle of a leg, where the direction is clear.
  TweenPath& path = Walker({0, 0, 0}, {{0, 0, 4}, {4, 0, 4}}, 2);
  path.orientToPath = true;
  StepSeconds(0.5);
  EXPECT_TRUE(Near(path.transform().forward(), kForward));
  StepSeconds(1);
  EXPECT_TRUE(Near(path.transform().forward(), kRight));
}

TEST_F(TweenPathTest, PlayPauseKillAndRestart) {
  TweenPath& path = Walker({0, 0, 0}, {{0, 0, 4}}, 1);
  // Has to be set before the first frame, which would otherwise start the path.
  path.autoPlay = false;
  StepSeconds(0.5);
  EXPECT_TRUE(Near(path.transform().position(), Vec3(0)));
  path.DOPlay();
  StepSeconds(0.25);
  EXPECT_TRUE(Near(path.transform().position(), {0, 0, 1}));
  // The time spent paused does not count: after DOPlay another 0.25 s at 4 units per second adds
  // one unit.
  path.DOPause();
  StepSeconds(0.5);
  EXPECT_TRUE(Near(path.transform().position(), {0, 0, 1}));
  path.DOPlay();
  StepSeconds(0.25);
  EXPECT_TRUE(Near(path.transform().position(), {0, 0, 2}));
  path.DOKill();
  StepSeconds(0.5);
  EXPECT_TRUE(Near(path.transform().position(), {0, 0, 2}));
  EXPECT_FALSE(path.tween().IsActive());
  path.DORestart();  // nothing left to restart: a new path from here
  // The new path has only 2 units left but takes the full 1 s duration, so it runs at half the
  // earlier speed.
  StepSeconds(1);
  EXPECT_TRUE(Near(path.transform().position(), {0, 0, 4}));
  path.DORestart();  // the kept, finished path: back to its start point and again
  // The jump back happens inside DORestart, before any frame is stepped.
  EXPECT_TRUE(Near(path.transform().position(), {0, 0, 2}));
  StepSeconds(0.5);
  EXPECT_TRUE(Near(path.transform().position(), {0, 0, 3}));
}

TEST_F(TweenPathTest, AuthoredPathRunsItsLoopsAndCallsItsEventList) {
  const Json authored = Json::parse(R"({
    "name": "Patrol", "position": [1, 0, 0],
    "components": [{"type": "TweenPath", "waypoints": [[1, 0, 3]], "duration": 0.5, "ease": "Linear",
                    "loops": 2, "loopType": "Yoyo", "pathType": "CatmullRom",
                    "onComplete": [{"target": {"ref": "flag"}, "method": "SetActive", "arg": false}]}],
    "children": [{"id": "flag", "name": "Flag"}]
  })");
  const Prefab prefab("Tests/Patrol", "Tests/Patrol.json", authored);
  InstantiateResult built = TryInstantiate(prefab);
  // Stops the test on a failed build, because the root is dereferenced next.
  ASSERT_TRUE(built.ok()) << (built.errors.empty() ? "" : built.errors[0]);
  Object& patrol = *built.root;
  // Find goes by the object's name, "Flag", while the event in the JSON refers to the id, "flag".
  Transform* flagT = patrol.transform().Find("Flag");
  ASSERT_NE(flagT, nullptr);
  StepSeconds(0.5);
  EXPECT_TRUE(Near(patrol.transform().position(), {1, 0, 3}));
  // One of the two loops is done. The event list waits for the end of the last loop, so the flag
  // is still active.
  EXPECT_TRUE(flagT->gameObject().activeSelf());
  StepSeconds(0.5);
  EXPECT_TRUE(Near(patrol.transform().position(), {1, 0, 0}));  // there and back
  EXPECT_FALSE(flagT->gameObject().activeSelf());

  const TypeInfo* type = TypeRegistry::Get().Find("TweenPath");
  ASSERT_NE(type, nullptr);
  // Authored events name their method as text, so these entry points must be found by reflection
  // under exactly these names.
  for (const char* entry : {"DOPlay", "DOPause", "DOKill", "DORestart"}) EXPECT_NE(type->FindMethod(entry), nullptr) << entry;
}

}  // namespace
}  // namespace wisp
