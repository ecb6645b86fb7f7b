/*
 * Runs a small headless world and checks which virtual camera the brain picks, how the main camera
 * travels to it, and how following, damping and confinement shape its pose. A test creates virtual
 * cameras through Vcam, changes them directly or by registered name, calls Step so that the brain
 * acts, and then reads the result from the Camera on the main camera object. Table-driven tests
 * reset the world for each row and must rebuild the main camera afterwards, because the fixture's
 * two pointers refer to components of the old world. The bounds provider is set through a static
 * call, so teardown clears it.
 */
#include <optional>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/camera_confiner.h"
#include "platform/camera/virtual_camera.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "support/headless.h"

namespace wisp {
namespace {

class CameraRigTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    MakeMainCamera();
  }
  // Call this again after each ResetWorld: it overwrites both pointers, which otherwise still
  // refer to the components from before the reset.
  void MakeMainCamera() {
    Object& o = Object::Create("Main Camera");
    o.SetTag("MainCamera");
    camera = &o.AddComponent<Camera>();
    brain = &o.AddComponent<CameraBrain>();
  }
  void TearDown() override {
    // The provider installed by the bounds test captures a local by reference. Left in place, it
    // could be called by a later test after that local is gone.
    CameraConfiner::SetBoundsProvider(nullptr);
    HeadlessTest::TearDown();
  }
  // The new camera is active on return, so the order of Vcam calls is also the order of
  // activation, which decides ties between equal priorities.
  VirtualCamera& Vcam(const char* name, int priority, Vec3 position = Vec3(0)) {
    Object& o = Object::Create(name);
    o.transform().SetPosition(position);
    VirtualCamera& v = o.AddComponent<VirtualCamera>();
    v.priority = priority;
    return v;
  }
  Vec3 mainPosition() const { return camera->transform().position(); }

  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

TEST_F(CameraRigTest, TheHighestPriorityActiveCameraIsLive) {
  enum Off { kOn, kObjectInactive, kComponentDisabled };
  struct Cam {
    int priority;
    Off off;
  };
  struct Case {
    const char* name;
    std::vector<Cam> cams;
    int expected;  // index, -1 for none
  };
  const Case cases[] = {
      {"highest wins", {{10, kOn}, {20, kOn}, {15, kOn}}, 1},
      {"inactive object ignored", {{10, kOn}, {20, kObjectInactive}, {15, kOn}}, 2},
      {"disabled camera ignored", {{10, kOn}, {20, kComponentDisabled}, {15, kOn}}, 2},
      {"tie: the latest activated", {{20, kOn}, {20, kOn}, {5, kOn}}, 1},
      {"negative priorities still count", {{-5, kOn}, {-1, kOn}}, 1},
      {"none active", {{10, kObjectInactive}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetWorld();
    MakeMainCamera();
    std::vector<VirtualCamera*> cams;
    for (const Cam& cam : c.cams) {
      // The size is read before the push, so camera i stands at x = i.
      VirtualCamera& v = Vcam("cam", cam.priority, Vec3(static_cast<float>(cams.size()), 0, 0));
      // Switching off comes after creation but before the first Step, so the brain first chooses
      // among the cameras as the row describes them.
      if (cam.off == kObjectInactive) v.gameObject().SetActive(false);
      if (cam.off == kComponentDisabled) v.SetEnabled(false);
      cams.push_back(&v);
    }
    Step();
    // In the tie row cameras 0 and 1 both have priority 20, and index 1 wins because it was
    // created second. A row with -1 expects no live camera at all.
    EXPECT_EQ(brain->activeVirtualCamera(), c.expected < 0 ? nullptr : cams[c.expected]);
  }
}

TEST_F(CameraRigTest, ReactivatingACameraMakesItTheLatestOnATie) {
  VirtualCamera& a = Vcam("a", 10);
  VirtualCamera& b = Vcam("b", 10);
  Step();
  EXPECT_EQ(brain->activeVirtualCamera(), &b);
  // There is no Step between switching off and on, so the renewed rank has to come from the
  // activation itself and not from a frame in which the brain saw the camera missing.
  a.gameObject().SetActive(false);
  a.gameObject().SetActive(true);
  Step();
  EXPECT_EQ(brain->activeVirtualCamera(), &a);
}

TEST_F(CameraRigTest, RaisingThePriorityThroughTheEntryPointTakesOver) {
  Vcam("close", 20);
  VirtualCamera& possession = Vcam("possession", 10);
  Step();
  // The registered "priority" entry takes the new value as its argument. Raising 10 to 50 beats
  // the 20 of the other camera, and the change shows after the next Step.
  TypeRegistry::Get().Find("VirtualCamera")->FindMethod("priority")->invoke(&possession, Value(50));
  Step();
  EXPECT_EQ(brain->activeVirtualCamera(), &possession);
}

TEST_F(CameraRigTest, FirstCameraCutsAndAChangeBlendsEasedInAndOut) {
  VirtualCamera& a = Vcam("a", 10, {0, 0, 0});
  a.fieldOfView = 40;
  Step();
  EXPECT_EQ(mainPosition(), Vec3(0));
  EXPECT_FALSE(brain->isBlending());
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40);

  VirtualCamera& b = Vcam("b", 20, {10, 0, 0});
  b.fieldOfView = 80;
  Step();  // the switch: still where it was
  EXPECT_TRUE(brain->isBlending());
  EXPECT_NEAR(mainPosition().x, 0, 1e-4f);
  Step(6);  // 0.1 of 0.5 s: ease in-out is slower than linear here
  // Six frames of 1/60 s are 0.1 s, a fifth of the blend. The curve t²(3 - 2t) gives 0.04 * 2.6 =
  // 0.104, so x is about 1.04, where a linear blend would already be at 2.
  const float t = 0.2f;
  EXPECT_NEAR(mainPosition().x, 10 * t * t * (3 - 2 * t), 1e-3f);
  EXPECT_LT(mainPosition().x, 10 * t);
  Step(9);  // halfway
  EXPECT_NEAR(mainPosition().x, 5, 1e-3f);
  EXPECT_NEAR(camera->fieldOfView, 60, 1e-2f);
  // 6 + 9 + 15 = 30 frames make up the full 0.5 s. The frame of the switch itself does not count
  // towards it.
  Step(15);
  EXPECT_NEAR(mainPosition().x, 10, 1e-4f);
  EXPECT_FALSE(brain->isBlending());
  EXPECT_FLOAT_EQ(camera->fieldOfView, 80);
}

TEST_F(CameraRigTest, ZeroBlendTimeCuts) {
  // With the default time the second Step would leave the camera at x = 0, as in the blend test
  // above. Zero makes it arrive in that same frame.
  brain->defaultBlendTime = 0;
  Vcam("a", 10, {0, 0, 0});
  Step();
  Vcam("b", 20, {10, 0, 0});
  Step();
  EXPECT_NEAR(mainPosition().x, 10, 1e-5f);
}

TEST_F(CameraRigTest, DestroyedLiveCameraHandsOverToTheNextWithABlend) {
  Vcam("a", 10, {0, 0, 0});
  VirtualCamera& b = Vcam("b", 20, {10, 0, 0});
  Step(40);
  Destroy(b.gameObject());
  // The camera b was live from the first frame, so its loss is a change of live camera and starts
  // a blend back to a. The 40 frames that follow outlast the 30 frames of the default blend.
  Step(2);
  EXPECT_TRUE(brain->isBlending());
  Step(40);
  EXPECT_NEAR(mainPosition().x, 0, 1e-4f);
}

TEST_F(CameraRigTest, FollowsAtTheOffsetAndLooksAtTheTarget) {
  Object& ghost = Object::Create("ghost");
  ghost.transform().SetPosition({3, 0, 4});
  VirtualCamera& v = Vcam("follow", 10);
  // Without damping one frame is enough to reach the offset: (3, 0, 4) + (0, 5, -10) = (3, 5, -6).
  v.damping = 0;
  v.followOffset = {0, 5, -10};
  v.Follow(&ghost);
  v.LookAt(&ghost);
  Step();
  EXPECT_EQ(mainPosition(), Vec3(3, 5, -6));
  // The direction from the camera to its target is the offset negated. The dot product of two unit
  // vectors is 1 when they point the same way.
  const Vec3 toGhost = glm::normalize(Vec3(0, -5, 10));
  EXPECT_NEAR(glm::dot(camera->transform().forward(), toGhost), 1, 1e-5f);
  EXPECT_EQ(v.transform().position(), Vec3(3, 5, -6));  // the virtual camera's object moves too
}

TEST_F(CameraRigTest, DampingCatchesUpWithoutOvershooting) {
  Object& ghost = Object::Create("ghost");
  VirtualCamera& v = Vcam("follow", 10);
  v.followOffset = Vec3(0);
  v.damping = 0.5f;
  v.Follow(&ghost);
  Step();
  EXPECT_EQ(mainPosition(), Vec3(0));  // the first frame snaps
  ghost.transform().SetPosition({10, 0, 0});
  Step();
  EXPECT_GT(mainPosition().x, 0);
  EXPECT_LT(mainPosition().x, 2);
  float last = mainPosition().x;
  // 180 frames are 3 s, six times the damping value. Each frame is compared with the one before,
  // so both a step back and a pass beyond 10 would show.
  for (int i = 0; i < 180; ++i) {
    Step();
    EXPECT_GE(mainPosition().x, last);
    EXPECT_LE(mainPosition().x, 10);
    last = mainPosition().x;
  }
  EXPECT_NEAR(last, 10, 0.01f);
}

TEST_F(CameraRigTest, ConfinerKeepsTheCameraInsideItsBox) {
  struct Case {
    const char* name;
    Vec3 target;
    Vec3 expected;
  };
  // A box of half extents (5, 5, 5) at (0, 2, 0), scaled twice along x: x in ±10, y in -3..7.
  const Case cases[] = {
      {"inside", {4, 1, -2}, {4, 1, -2}},
      {"past +x", {20, 0, 0}, {10, 0, 0}},
      {"below and behind", {0, -9, -9}, {0, -3, -5}},
      {"a corner", {-30, 30, 30}, {-10, 7, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetWorld();
    MakeMainCamera();
    Object& volume = Object::Create("Confiner");
    volume.transform().SetPosition({0, 2, 0});
    volume.transform().SetLocalScale({2, 1, 1});
    volume.AddComponent<CameraConfiner>().extents = {5, 5, 5};
    Object& target = Object::Create("target");
    target.transform().SetPosition(c.target);
    VirtualCamera& v = Vcam("mobile", 10);
    v.followOffset = Vec3(0);
    v.Follow(&target);
    v.SetConfiner(&volume);
    // Damping keeps its default here, yet one step gives the final pose because the first frame
    // snaps to the target before any smoothing applies.
    Step();
    EXPECT_NEAR(glm::length(mainPosition() - c.expected), 0, 1e-4f);
  }
}

TEST_F(CameraRigTest, VolumesWithoutAConfinerAskTheBoundsProvider) {
  Object& collider = Object::Create("standarConfinner");
  Object& target = Object::Create("target");
  target.transform().SetPosition({50, 0, 0});
  VirtualCamera& v = Vcam("mobile", 10);
  v.followOffset = Vec3(0);
  v.Follow(&target);
  v.SetConfiner(&collider);
  Step();
  EXPECT_EQ(mainPosition(), Vec3(50, 0, 0));  // nothing knows its bounds yet
  CameraConfiner::SetBoundsProvider([&](const Object& o) -> std::optional<Bounds> {
    // The provider answers for this one object; an empty result means that it knows no bounds for
    // the object asked about.
    if (&o != &collider) return std::nullopt;
    return Bounds::FromMinMax({-1, -1, -1}, {1, 1, 1});
  });
  Step();
  // The limit acts at once: x goes from 50 to the box's edge at 1 within one frame, with damping
  // at its default.
  EXPECT_EQ(mainPosition(), Vec3(1, 0, 0));
}

TEST_F(CameraRigTest, BackgroundColourStaysTheCamerasOwn) {
  camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
  Vcam("a", 10, {1, 2, 3});
  Step(3);
  EXPECT_EQ(camera->backgroundColor, (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(Camera::main(), camera);
}

}  // namespace
}  // namespace wisp
