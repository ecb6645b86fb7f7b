/*
 * Puts a skin from the ghost fixture's prefab into the scene and checks which accessory pieces,
 * which face and which footprints it shows. Wear sets the catalogue's flags, and the tests then
 * call the skin controller to bring the model in line with them, so the order is flags first,
 * controller second. The footprint tests use the same skin, give its maker a small print prefab
 * and count the Footprint objects found in the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ghost/footprint.h"
#include "ghost_fixture.h"
#include "platform/render/shape_renderer.h"

namespace wisp::testing {
namespace {

class SkinTest : public GhostTest {
 protected:
  void SetUp() override {
    GhostTest::SetUp();
    skin = Instantiate(skinPrefab())->GetComponent<SkinController>();
  }
  // The ids of the accessory pieces shown.
  std::vector<std::string> Shown() const {
    std::vector<std::string> ids;
    for (const auto& piece : skin->accessoryList)
      if (piece->gameObject().activeSelf()) ids.push_back(piece->accessoryID);
    return ids;
  }
  void Wear(const std::string& id) {
    // Flags the entry with this id and clears the others, so an id that no entry has leaves
    // nothing worn.
    for (AccessoryItemData& a : catalogue->accessoryList) a.isCurrent = a.itemID == id;
  }
  SkinController* skin = nullptr;
};

using Ids = std::vector<std::string>;

TEST_F(SkinTest, TheCurrentAccessoryIsTheOnlyPieceShown) {
  // The preview comes first so that EnableCurrentAccessory has a piece to hide as well as one to
  // show.
  skin->EnableTempAccessory("bow");
  Wear("tophat");
  skin->EnableCurrentAccessory();
  EXPECT_EQ(Shown(), Ids{"tophat"});
  Wear("");
  skin->EnableCurrentAccessory();
  EXPECT_EQ(Shown(), Ids{});
  Wear("scarf");  // a current accessory this model has no piece for
  // This entry did not exist when Wear ran, so its flag has to be set by hand.
  catalogue->accessoryList.push_back(Accessory("scarf"));
  catalogue->accessoryList.back().isCurrent = true;
  skin->EnableCurrentAccessory();
  EXPECT_EQ(Shown(), Ids{});
}

TEST_F(SkinTest, APreviewReplacesTheWornPieceUntilItEnds) {
  Wear("tophat");
  skin->EnableTempAccessory("bow");
  EXPECT_EQ(Shown(), Ids{"bow"});
  EXPECT_TRUE(catalogue->GetItemByID("tophat")->isCurrent);  // the catalogue is unchanged
  // An unknown id must not leave the bow on or fall back to the worn hat.
  skin->EnableTempAccessory("unknown");
  EXPECT_EQ(Shown(), Ids{});
  skin->DisableTempAccessory();
  EXPECT_EQ(Shown(), Ids{"tophat"});
}

TEST_F(SkinTest, ExactlyOneFaceShows) {
  // The third pass goes back to scared, so the switch is tested in both directions.
  for (bool scared : {true, false, true}) {
    skin->SetScaredFace(scared);
    EXPECT_EQ(skin->scaredFace->activeSelf(), scared);
    EXPECT_EQ(skin->normalFace->activeSelf(), !scared);
  }
}

// ---- footprints -------------------------------------------------------------------------------

class FootprintTest : public SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    printPrefab_ = MakePrefab("Test/Footprint", R"({"name": "Footprint", "components": [
        {"type": "ShapeRenderer", "shape": "Quad"}, {"type": "Footprint", "lifetime": 1, "fadeTime": 0.5}]})");
    maker = skin->GetComponent<FootprintMaker>();
    maker->footprintPrefab = TemplateRef{"Test/Footprint", printPrefab_.get()};
    // The 90 degree yaw turns forward from +z to +x, which is the direction the print test
    // expects.
    skin->transform().SetPositionAndRotation({2, 0, 3}, EulerToQuat({0, 90, 0}));
  }
  std::vector<Object*> Prints() const {
    std::vector<Object*> out;
    for (Footprint* f : SceneManager::Get().FindObjectsOfType<Footprint>()) out.push_back(&f->gameObject());
    return out;
  }
  FootprintMaker* maker = nullptr;

 private:
  // Owned here because the maker's TemplateRef is given only the raw pointer.
  std::unique_ptr<Prefab> printPrefab_;
};

TEST_F(FootprintTest, RearPrintsLandOnFeetTwoAndThreeFacingTheMakersForward) {
  maker->MakeRearFootprints();
  const auto prints = Prints();
  ASSERT_EQ(prints.size(), 2u);
  // Compared by index, so the print for foot 2 must also be found before the one for foot 3.
  std::vector<Vec3> expected = {maker->feet[2]->transform().position(), maker->feet[3]->transform().position()};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(glm::distance(prints[i]->transform().position(), expected[i]), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(prints[i]->transform().forward(), Vec3(1, 0, 0)), 0, 1e-4f);
  }
}

TEST_F(FootprintTest, OnePrintPerCallUnlessPrintsAreOffOrTheFootIsMissing) {
  maker->MakeFrontFootprint(0);
  maker->MakeOnePrint(1);
  EXPECT_EQ(Prints().size(), 2u);
  // Neither 7 nor -1 names a foot, so the count must stay at 2.
  maker->MakeOnePrint(7);
  maker->MakeOnePrint(-1);
  EXPECT_EQ(Prints().size(), 2u);
  maker->DisablePrints(true);
  maker->MakeRearFootprints();
  maker->MakeOnePrint(0);
  EXPECT_EQ(Prints().size(), 2u);
  maker->DisablePrints(false);
  maker->MakeOnePrint(0);
  EXPECT_EQ(Prints().size(), 3u);
}

TEST_F(FootprintTest, APrintFadesAndGoesAfterItsLifetime) {
  maker->MakeOnePrint(0);
  Step(1);
  ShapeRenderer* look = Prints().at(0)->GetComponent<ShapeRenderer>();
  // With a lifetime of 1 and a fadeTime of 0.5, a fade that ends with the print is about half done
  // at 0.75 s; the wide bounds leave room for frame rounding.
  Seconds(0.75f);
  EXPECT_GT(look->color.a, 0.1f);
  EXPECT_LT(look->color.a, 0.9f);
  // The total is now about 1.1 s, past the lifetime, so look must not be read from here on.
  Seconds(0.35f);
  EXPECT_TRUE(Prints().empty());
}

}  // namespace
}  // namespace wisp::testing
