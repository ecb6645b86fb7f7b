// The shipped levels played for real: once a level plays, no trigger zone of any kind still shows
// the shape that marks it while the level is authored.
#include <fstream>

#include "control/action_trigger.h"
#include "core/level_session.h"
#include "platform/render/shape_renderer.h"
#include "platform/ui/ui.h"
#include "scripting/multi_trigger.h"
#include "scripting/player_trigger.h"
#include "scripting/staying_trigger_count.h"
#include "support/game.h"

namespace wisp::testing {
namespace {

class ZoneShapesTest : public GameTest {
 protected:
  // The zones of kind T that are in play and still show their shape.
  template <class T>
  int ShownZones(int& zones) {
    int shown = 0;
    for (T* zone : SceneManager::Get().FindObjectsOfType<T>()) {
      const ShapeRenderer* shape = zone->template GetComponent<ShapeRenderer>();
      if (!shape) continue;
      ++zones;
      if constexpr (std::is_base_of_v<ActionTrigger, T>)
        if (zone->dontHideMesh) continue;
      if (shape->enabled()) ++shown;
    }
    return shown;
  }
};

TEST_F(ZoneShapesTest, EveryZoneKindHidesItsShapeWhenTheLevelPlays) {
  options.contentRoots.clear();
  struct Kind {
    const char* name;
    int zones = 0;
  };
  Kind action{"ActionTrigger"}, multi{"MultiTrigger"}, staying{"StayingTriggerCount"}, player{"PlayerTrigger"};
  (void)player.name;
  for (int index = 0; index < 8; ++index) {
    const std::string level = GameManager::LevelTemplatePath(index);
    SCOPED_TRACE(level);
    options.level = level;
    if (index == 0) Launch();
    else Relaunch();
    Step(2);
    ASSERT_TRUE(UI::PressButton("startLevelButton"));
    Step(2);
    ASSERT_TRUE(LevelSession::Started());
    EXPECT_EQ(ShownZones<ActionTrigger>(action.zones), 0);
    EXPECT_EQ(ShownZones<MultiTrigger>(multi.zones), 0);
    EXPECT_EQ(ShownZones<StayingTriggerCount>(staying.zones), 0);
    EXPECT_EQ(ShownZones<PlayerTrigger>(player.zones), 0);
  }
  // The levels hold zones of these kinds with a shape, so the checks above looked at some.
  for (const Kind& k : {action, multi, staying}) EXPECT_GT(k.zones, 0) << k.name;
}

// No shipped level has a PlayerTrigger yet: an author's level with one.
TEST_F(ZoneShapesTest, AnAuthorsPlayerTriggerZoneHidesItsShapeToo) {
  const std::filesystem::path file = dataDir / "Door.json";
  std::ofstream(file) << R"({"name": "Door", "components": [{"type": "LevelView"}], "children": [
      {"name": "Player Spawner", "components": [{"type": "PlayerSpawner"}]},
      {"name": "Door Zone", "position": [0, 0, 4], "components": [
        {"type": "BoxCollider", "isTrigger": true}, {"type": "ShapeRenderer", "shape": "Box"}, {"type": "PlayerTrigger"}]}]})";
  options.contentRoots.clear();
  options.level = file.string();
  Launch();
  Step(2);
  ASSERT_TRUE(UI::PressButton("startLevelButton"));
  Step(2);
  int zones = 0;
  EXPECT_EQ(ShownZones<PlayerTrigger>(zones), 0);
  EXPECT_EQ(zones, 1);
}

}  // namespace
}  // namespace wisp::testing
