// The examples in the docs are what an author copies first: the override example of the content
// format builds on the shipped person template without a problem, and the level shown in the
// authoring guide is the example level that its test plays.
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/reflect/instantiate.h"
#include "platform/reflect/json.h"
#include "platform/reflect/resources.h"
#include "support/game.h"

namespace wisp::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kDocs = fs::path(WISP_CONTENT_DIR) / ".." / "docs";

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first ```json block of a doc that starts with `opening`.
std::string JsonBlock(const std::string& doc, const std::string& opening) {
  for (size_t at = doc.find("```json\n"); at != std::string::npos; at = doc.find("```json\n", at + 1)) {
    const size_t start = at + 8, end = doc.find("```", start);
    const std::string block = doc.substr(start, end - start);
    if (block.rfind(opening, 0) == 0) return block;
  }
  return {};
}

class DocsExamplesTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    options.contentRoots.clear();
    Launch();
  }
};

TEST_F(DocsExamplesTest, TheOverrideExampleOfTheContentFormatBuildsOnThePersonTemplate) {
  const std::string block = JsonBlock(ReadText(kDocs / "content.md"), "{\"template\": \"People/Person\"");
  std::smatch overrides;
  ASSERT_TRUE(std::regex_search(block, overrides, std::regex(R"("overrides": (\{.*\}),\n)"))) << block;
  const Json instance = {{"template", "People/Person"}, {"overrides", Json::parse(overrides[1].str())}};
  Prefab prefab("docs/Override", "docs/content.md", instance);
  InstantiateResult built = TryInstantiate(prefab, nullptr, /*activate=*/false);
  EXPECT_TRUE(built.errors.empty()) << built.errors.front();
  ASSERT_TRUE(built.root);
  SceneManager::Get().DestroyImmediate(*built.root);
}

TEST_F(DocsExamplesTest, TheLevelOfTheAuthoringGuideIsTheExampleLevel) {
  const std::string block = JsonBlock(ReadText(kDocs / "authoring.md"), "{\n  \"id\": \"root\"");
  ASSERT_FALSE(block.empty());
  const fs::path example = kDocs / "examples/first-level/Resources/Levels/My_First_Level.json";
  std::string error;
  auto file = Resources::ReadJsonFile(example, error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(Json::parse(block, nullptr, true, true), *file);
}

}  // namespace
}  // namespace wisp::testing
