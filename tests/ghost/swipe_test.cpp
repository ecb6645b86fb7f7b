#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ghost/swipe_detector.h"
#include "platform/fx/outline.h"
#include "platform/input/input_fixture.h"
#include "platform/reflect/type_registry.h"

namespace wisp {

// Stands in for the mine cart: any component with these entry points can ride.
class SwipeTestCart : public Component {
 public:
  std::vector<std::string> swipes;
  void OnSwipeRight() { swipes.push_back("right"); }
  void OnSwipeLeft() { swipes.push_back("left"); }
};

WISP_COMPONENT(SwipeTestCart, Component) {
  t.Method("OnSwipeRight", &SwipeTestCart::OnSwipeRight);
  t.Method("OnSwipeLeft", &SwipeTestCart::OnSwipeLeft);
}

namespace testing {
namespace {

class SwipeTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    Object& o = Object::Create("Cart");
    cart = &o.AddComponent<SwipeTestCart>();
    detector = &o.AddComponent<SwipeDetector>();
    detector->cartController = cart;
  }
  SwipeTestCart* cart = nullptr;
  SwipeDetector* detector = nullptr;
};

TEST_F(SwipeTest, AVerticalDragMovesTheStartSoAShortHorizontalOneStillSwipes) {
  Down({500, 500});
  Drag({500, 530});  // 30 up: vertical, the start moves here
  Drag({525, 530});  // 25 right of the new start
  Up({525, 530});
  EXPECT_EQ(cart->swipes, std::vector<std::string>{"right"});
}

TEST_F(SwipeTest, AHeldDragSwipesOncePerThresholdTravelled) {
  Down({500, 500});
  for (float x = 490; x >= 400; x -= 10) Drag({x, 502});  // 100 pixels left in steps of 10
  Up({400, 502});
  // Swipes fire when the drag passes 20 pixels from the last swipe: at 470, 440 and 410.
  EXPECT_EQ(cart->swipes, (std::vector<std::string>{"left", "left", "left"}));
}

TEST_F(SwipeTest, MovesWithinTheThresholdOrMostlyVerticalDoNotSwipe) {
  Down({500, 500});
  Drag({520, 500});  // exactly the threshold: not more than it
  Drag({500, 560});
  Drag({530, 600});  // 30 across, 40 up from the last start: vertical
  Up({530, 600});
  EXPECT_TRUE(cart->swipes.empty());
}

TEST_F(SwipeTest, OnlyAfterReleaseSwipesOnceWhenThePointerGoesUp) {
  detector->detectSwipeOnlyAfterRelease = true;
  Down({500, 500});
  Drag({560, 500});
  Drag({620, 500});
  EXPECT_TRUE(cart->swipes.empty());
  Up({620, 500});
  EXPECT_EQ(cart->swipes, std::vector<std::string>{"right"});
  Step(2);
  EXPECT_EQ(cart->swipes.size(), 1u);
}

TEST_F(SwipeTest, TheMouseIsThePointerToo) {
  InputFeed::MouseDown(0, 300, 300);
  Step();
  InputFeed::MouseMove(250, 300);
  Step();
  InputFeed::MouseUp(0, 250, 300);
  Step();
  EXPECT_EQ(cart->swipes, std::vector<std::string>{"left"});
}

TEST_F(SwipeTest, ACartWithoutTheEntryPointsIsReportedAndSkipped) {
  Object& other = Object::Create("NotACart");
  detector->cartController = &other.AddComponent<Outline>();
  detector->OnSwipeRight();
  EXPECT_TRUE(LoggedContaining("has no entry point OnSwipeRight"));
  detector->cartController.reset();
  detector->OnSwipeLeft();  // no cart: nothing
}

}  // namespace
}  // namespace testing
}  // namespace wisp
