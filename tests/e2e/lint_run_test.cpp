// wisp-lint over a content folder, as an author runs it.
#include <gtest/gtest.h>

#include "support/gltf_builder.h"
#include "support/process.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the linter and gives back its exit code and output as a pair, which callers unpack into two
// names. Paths go in unquoted.
std::pair<int, std::string> Lint(const std::string& args) {
  const wisp::testing::CommandResult r = wisp::testing::RunCommand(std::string(WISP_LINT_BINARY) + " " + args);
  return {r.exitCode, r.out};
}

TEST(LintRun, NamesEveryProblemWithFileObjectComponentAndField) {
  const fs::path root = fs::temp_directory_path() / ("wisp_lint_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "Resources/Levels");
  fs::create_directories(root / "Animators");
  // Three separate slips in one file: a string where a bool belongs, a reference to an id nobody
  // has, and a template that does not exist. All three must be reported, so the linter may not
  // stop at the first.
  std::ofstream(root / "Resources/Levels/Broken.json") << R"({"name": "Broken", "components": [
      {"type": "LevelView", "useSkin": "yes",
       "OnLevelStart": [{"target": {"ref": "ghost"}, "method": "SetActive", "arg": true}]}],
    "children": [{"template": "Levels/Missing"}]})";
  // The spawner child is needed: a level without a PlayerSpawner is itself a problem, and this
  // file has to pass.
  std::ofstream(root / "Resources/Levels/Fine.json") << R"({"name": "Fine", "components": [{"type": "LevelView"}],
    "children": [{"name": "Player Spawner", "components": [{"type": "PlayerSpawner"}]}]})";
  std::ofstream(root / "Animators/Bad.json") << R"({"states": 3})";
  auto [code, out] = Lint(root.string());
  EXPECT_EQ(code, 1) << out;
  EXPECT_NE(out.find("Broken.json: object \"Broken\", component LevelView, field \"useSkin\": expected true or false"), std::string::npos) << out;
  EXPECT_NE(out.find("field \"OnLevelStart\", call 1: reference \"ghost\" names no object"), std::string::npos) << out;
  EXPECT_NE(out.find("no template \"Levels/Missing\""), std::string::npos) << out;
  EXPECT_NE(out.find("Bad.json"), std::string::npos) << out;
  // A file without problems must not be mentioned at all, even in a run that fails because of
  // others. The single-file run below then shows that it passes with exit 0.
  EXPECT_EQ(out.find("Fine.json"), std::string::npos) << out;
  auto [cleanCode, cleanOut] = Lint((root / "Resources/Levels/Fine.json").string());
  EXPECT_EQ(cleanCode, 0) << cleanOut;
  fs::remove_all(root);
}

// Pictures an image, a catalogue record or the roulette names must be there: the window would
// only draw a plate and say so when it is shown.
TEST(LintRun, NamesEveryPictureThatIsNotThere) {
  const fs::path root = fs::temp_directory_path() / ("wisp_lint_pictures_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "Resources/UI");
  fs::create_directories(root / "Sprites/Icons");
  // The content is plain text, not image data. The linter must still be satisfied, so this test
  // covers whether the file is there, not whether it can be decoded.
  std::ofstream(root / "Sprites/Icons/here.png") << "a picture";
  // "rounded" and "circle" have no file under Sprites and must still pass.
  // "../Resources/UI/Pictures" leads to this very JSON file, but the lookup adds .png, so it
  // counts as missing too.
  std::ofstream(root / "Resources/UI/Pictures.json") << R"({"name": "Panel", "components": [
      {"type": "UnlockPanelController", "possibleIcons": ["Icons/here", "Icons/spun"], "unlockedColorSprite": "rounded"}],
    "children": [
      {"name": "Here", "components": [{"type": "Image", "sprite": "Icons/here"}]},
      {"name": "Plate", "components": [{"type": "Image", "sprite": "circle"}]},
      {"name": "Gone", "components": [{"type": "Image", "sprite": "Icons/gone"}]},
      {"name": "Outside", "components": [{"type": "Image", "sprite": "../Resources/UI/Pictures"}]},
      {"name": "Catalogue", "components": [{"type": "GameDataManager",
        "skinsList": [{"Icon": "Icons/here", "itemID": "a"}, {"Icon": "Icons/lost", "itemID": "b"}]}]}]})";
  auto [code, out] = Lint(root.string());
  EXPECT_EQ(code, 1) << out;
  // List positions in these messages count from 0: "Icons/spun" and "Icons/lost" are second in
  // their lists and are reported as [1]. Calls of an event list, by contrast, count from 1.
  for (const char* said : {"object \"Gone\", Image.sprite: no picture Sprites/Icons/gone.png",
                           "object \"Outside\", Image.sprite: no picture Sprites/../Resources/UI/Pictures.png",
                           "object \"Catalogue\", GameDataManager.skinsList[1].Icon: no picture Sprites/Icons/lost.png",
                           "object \"Panel\", UnlockPanelController.possibleIcons[1]: no picture Sprites/Icons/spun.png"})
    EXPECT_NE(out.find(said), std::string::npos) << said << "\n" << out;
  // The names of the good entries must be absent. "Plate" is searched with its quotes, as messages
  // print object names.
  for (const char* quiet : {"Icons/here", "\"Plate\"", "rounded"}) EXPECT_EQ(out.find(quiet), std::string::npos) << quiet << "\n" << out;
  fs::remove_all(root);
}

TEST(LintRun, ReadsEveryModelAsTheGameDoesAndNamesWhatIsWrong) {
  const fs::path root = fs::temp_directory_path() / ("wisp_lint_models_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "Models/Props");
  wisp::testing::SkinnedBar().WriteGlb(root / "Models/Good.glb");
  wisp::testing::SkinnedBarParts parts;
  wisp::testing::GltfBuilder bad = wisp::testing::SkinnedBar(&parts);
  // SkinnedBar filled parts with the positions of what it built, so the right accessor can be
  // damaged without a hard-coded index. Changing only its count leaves the rest of the model as it
  // was.
  bad.doc["accessors"][parts.inverseBind]["count"] = 3;
  // Saved one folder deeper and in the text format, so the test also shows that subfolders are
  // searched and that both .glb and .gltf are read.
  bad.WriteGltf(root / "Models/Props/Bad.gltf");
  std::ofstream(root / "Models/notes.txt") << "not a model";
  auto [code, out] = Lint(root.string());
  EXPECT_EQ(code, 1) << out;
  // The 5 is the place the builder gives this accessor. Adding an accessor ahead of it in
  // SkinnedBar would change the number expected here.
  EXPECT_NE(out.find("Bad.gltf: accessor 5 (inverse bind matrices of skin 0)"), std::string::npos) << out;
  EXPECT_EQ(out.find("Good.glb"), std::string::npos) << out;
  EXPECT_EQ(out.find("notes.txt"), std::string::npos) << out;
  fs::remove_all(root);
}

// What keeps a level from being played, and what an author needs to fix a slip: the allowed
// values, the nearest entry point, the call of the list; and no knock-on line for a template that
// is missing.
TEST(LintRun, SaysWhatMakesALevelUnplayableAndHowToMendASlip) {
  const fs::path root = fs::temp_directory_path() / ("wisp_lint_levels_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "Resources/Levels");
  fs::create_directories(root / "Scenes");
  // Mat and Door Zone are a pair: both have a collider and a trigger component, but only Door Zone
  // sets isTrigger, so only Mat may be reported. The missing spawner is deliberate.
  std::ofstream(root / "Resources/Levels/Walls.json") << R"({"name": "Walls", "components": [{"type": "LevelView"}],
    "children": [{"name": "Mat", "components": [{"type": "BoxCollider"}, {"type": "MultiTrigger"}]},
                 {"name": "Door Zone", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "PlayerTrigger"}]},
                 {"name": "Choice", "components": [{"type": "ActionChoiceController"}]}]})";
  // Four calls, counted from 1 in the messages: the first is correct, the second misspells the
  // method, the third passes text as the argument, and the fourth points at an id that belongs to
  // a child whose template is missing. The level has a spawner, so that complaint stays with
  // Walls.json.
  std::ofstream(root / "Resources/Levels/Slips.json") << R"({"id": "me", "name": "Slips", "components": [
      {"type": "LevelView", "OnLevelStart": [
        {"target": {"ref": "me"}, "component": "LevelView", "method": "WinLevel", "arg": 1},
        {"target": {"ref": "me"}, "component": "LevelView", "method": "WinLevl", "arg": 1},
        {"target": {"ref": "me"}, "component": "LevelView", "method": "LoseLevel", "arg": "soon"},
        {"target": {"ref": "gone"}, "method": "SetActive", "arg": true}]}],
    "children": [{"name": "Player Spawner", "components": [{"type": "PlayerSpawner"}]},
                 {"name": "Sign", "components": [{"type": "Text", "alignment": "Centre"}]},
                 {"template": "Props/Nothing", "id": "gone"}]})";
  // A game scene whose HUD has no choice panel.
  std::ofstream(root / "Scenes/Game.json") << R"({"objects": [{"name": "HUD", "components": [{"type": "HUDManager"}]}]})";
  // The root is linted as a whole because the choice panel check needs both the level and
  // Scenes/Game.json.
  auto [code, out] = Lint(root.string());
  EXPECT_EQ(code, 1) << out;
  const std::vector<std::string> said = {
      "Walls.json: the level has no PlayerSpawner",
      "Walls.json: object \"Walls/Mat\": the MultiTrigger zone's collider has no isTrigger",
      "Walls.json: the level offers a choice (ActionChoiceController) but the game scene's HUD has no choice panel",
      "field \"OnLevelStart\", call 2: LevelView has no entry point \"WinLevl\" (did you mean \"WinLevel\"?)",
      "field \"OnLevelStart\", call 3: argument must be",
      "field \"alignment\": expected one of the values of TextAnchor: UpperLeft, UpperCenter, UpperRight, MiddleLeft",
      "Props/Nothing",
  };
  for (const std::string& line : said) EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  // The remaining checks guard against false alarms: the correctly set up zone and the correct
  // first call must go unmentioned.
  EXPECT_EQ(out.find("Door Zone"), std::string::npos) << out;
  EXPECT_EQ(out.find("call 1:"), std::string::npos) << out;
  EXPECT_EQ(out.find("\"gone\" names no object"), std::string::npos) << out;  // the template's own line says it
  fs::remove_all(root);
}

}  // namespace
