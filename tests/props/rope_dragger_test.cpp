// The rope plug dragged by a finger over a board seen from a camera above, and seated in a socket.
#include "platform/camera/camera.h"
#include "platform/input/input_feed.h"
#include "props/props_fixture.h"
#include "props/wrap_rope_dragger.h"

namespace wisp {
namespace {

// Builds a scene of a downward camera, a board and a plug, then steers the dragger with simulated
// touches and frame steps. The plug and the board sit on separate layers, so that its two masks
// each select one of them. Pixel turns a world point into a place to touch, and OnBoard turns a
// touched pixel back into the board point where the plug is expected. Touches are followed by a
// Step before the result is read.
constexpr int kPlugLayer = 8, kBoardLayer = 9;

class RopeDraggerTest : public testing::PropsFixture {
 protected:
  void SetUp() override {
    PropsFixture::SetUp();
    Object& eye = Object::Create("Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition(Vec3(0, 10, 0));
    eye.transform().SetEulerAngles(Vec3(90, 0, 0));  // looking straight down
    camera = &eye.AddComponent<Camera>();
    // Centred 0.1 below zero and 0.2 thick, the board has its top at y = 0, the plane OnBoard
    // solves for.
    BoxCollider& board = Box("Board", Vec3(0, -0.1f, 0), Vec3(20, 0.2f, 20));
    board.gameObject().SetLayer(kBoardLayer);
    Rigidbody& body = Body("Plug", Vec3(0, 0.15f, 0), false, true, Vec3(0.6f, 0.3f, 0.6f));
    body.gameObject().SetLayer(kPlugLayer);
    plug = &body.gameObject().AddComponent<WrapRopeDragger>();
    plug->rBody = &body;
    plug->draggingObjectMask = 1 << kPlugLayer;
    plug->boardMask = 1 << kBoardLayer;
    Step(2);
  }
  // Where a pixel's ray meets the board's top.
  Vec3 OnBoard(Vec2 pixel) const {
    Vec3 origin, direction;
    camera->ScreenPointToRay(pixel, origin, direction);
    // Solves origin.y + t × direction.y = 0, so the ray must not be horizontal.
    const float t = (0 - origin.y) / direction.y;
    return origin + direction * t;
  }
  Vec2 Pixel(const Vec3& world) const {
    const Vec3 p = camera->WorldToScreenPoint(world);
    return Vec2(p.x, p.y);
  }
  Camera* camera = nullptr;
  WrapRopeDragger* plug = nullptr;
};

TEST_F(RopeDraggerTest, AFingerOnThePlugDragsItOverTheBoardUntilItLifts) {
  const Vec2 start = Pixel(Vec3(0, 0.15f, 0));
  InputFeed::TouchBegin(0, start.x, start.y);
  Step();
  EXPECT_TRUE(plug->isBeingDragged);
  const Vec2 to = start + Vec2(150, 100);
  InputFeed::TouchMove(0, to.x, to.y);
  Step(4);
  const Vec3 expected = OnBoard(to);
  EXPECT_NEAR(plug->desiredPosition.x, expected.x, 1e-3);
  EXPECT_NEAR(plug->desiredPosition.z, expected.z, 1e-3);
  EXPECT_NEAR(plug->transform().position().x, expected.x, 1e-3);
  EXPECT_NEAR(plug->transform().position().z, expected.z, 1e-3);
  InputFeed::TouchEnd(0);
  Step(2);
  EXPECT_FALSE(plug->isBeingDragged);
  InputFeed::TouchBegin(0, 100, 100);  // away from the plug: nothing is picked
  InputFeed::TouchMove(0, 200, 200);
  Step(4);
  EXPECT_FALSE(plug->isBeingDragged);
  // Still compared with the end of the first drag, so the second touch must not have moved the
  // plug.
  EXPECT_NEAR(plug->transform().position().x, expected.x, 1e-3);
  InputFeed::TouchEnd(0);
  Step();
}

TEST_F(RopeDraggerTest, APickedPlugStaysPutUntilTheFingerIsOverTheBoard) {
  const Vec3 before = plug->transform().position();
  const Vec2 start = Pixel(before);
  InputFeed::TouchBegin(0, start.x, start.y);
  Step(3);
  EXPECT_TRUE(plug->isBeingDragged);
  // The plug's centre starts 0.15 above the board's top, so a drop to y = 0 still fits in 0.16.
  EXPECT_NEAR(glm::length(plug->transform().position() - before), 0, 0.16f);  // only onto the board's top
  InputFeed::TouchEnd(0);
  Step();
}

TEST_F(RopeDraggerTest, PluggingSeatsItInTheSocketForGood) {
  Object& socket = Object::Create("Socket");
  socket.transform().SetPosition(Vec3(3, 0.2f, 2));
  socket.transform().SetEulerAngles(Vec3(0, 90, 0));
  plug->PlugRope(&socket);
  EXPECT_FALSE(plug->isEnabled);
  Step(32);
  EXPECT_NEAR(glm::length(plug->transform().position() - Vec3(3, 0.2f, 2)), 0, 1e-3);
  // A yaw of 90° turns forward from +z to +x, which shows that the socket's rotation is taken over
  // along with its position.
  EXPECT_NEAR(plug->transform().forward().x, 1, 1e-3);
  // The touch lands right on the seated plug, so the refusal to drag cannot come from a miss.
  const Vec2 at = Pixel(plug->transform().position());
  InputFeed::TouchBegin(0, at.x, at.y);
  InputFeed::TouchMove(0, at.x + 200, at.y);
  Step(4);
  EXPECT_FALSE(plug->isBeingDragged);
  EXPECT_NEAR(plug->transform().position().x, 3, 1e-3);
  InputFeed::TouchEnd(0);
  Step();
}

}  // namespace
}  // namespace wisp
