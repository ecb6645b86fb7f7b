// Core reaches the housing screen only through the hook the screen registers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/housing_hooks.h"
#include "core/subsystem_hook.h"
#include "housing/house_fixture.h"

namespace wisp {
namespace {

TEST(HousingHookTest, NoFileOfCoreIncludesTheHousingFolder) {
  // The source tree is found beside the content folder and read from disk while the test runs, so
  // it must still be there. The listing does not enter subfolders of core.
  const std::filesystem::path core = std::filesystem::path(WISP_CONTENT_DIR_FOR_TESTS).parent_path() / "src" / "core";
  ASSERT_TRUE(std::filesystem::is_directory(core));
  for (const auto& entry : std::filesystem::directory_iterator(core)) {
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line))
      EXPECT_EQ(line.find("#include \"housing/"), std::string::npos) << entry.path().filename() << ": " << line;
  }
}

class HousingHookInGameTest : public testing::HouseTest {};

TEST_F(HousingHookInGameTest, TheScreenRegistersWhenShownAndTheGameManagerHandsItTheHouse) {
  Launch();
  EXPECT_EQ(SubsystemHook<HousingHooks>::Get(), nullptr) << "the screen sleeps outside the house";
  GameManager::get()->ReloadInHousingMode();
  Step(2);
  // The hook is typed on HousingHooks, so the screen is converted to that interface before the two
  // addresses are compared.
  EXPECT_EQ(SubsystemHook<HousingHooks>::Get(), static_cast<HousingHooks*>(&ui()));
  EXPECT_EQ(ui().houseView.get(), &house());
  EXPECT_EQ(house().uiManager.get(), &ui());
  // Leaving the house must empty the hook again, or core would go on calling a screen that is no
  // longer shown.
  GameManager::get()->ReloadInNormalMode();
  Step(2);
  EXPECT_EQ(SubsystemHook<HousingHooks>::Get(), nullptr);
}

}  // namespace
}  // namespace wisp
