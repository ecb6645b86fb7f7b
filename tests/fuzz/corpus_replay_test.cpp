// Every input of the fuzz corpora (shipped content, and the inputs that once took the game down)
// replayed through its target: each must come back without a crash or an escaping exception.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "fuzz/fuzz_targets.h"
#include "support/headless.h"

namespace wisp {
namespace {

namespace fs = std::filesystem;

struct Target {
  const char* corpus;
  void (*run)(std::string_view);
};
void PrintTo(const Target& t, std::ostream* os) { *os << t.corpus; }

fs::path CorpusDir(const char* name) { return fs::path(WISP_TEST_FIXTURES).parent_path() / "fuzz" / "corpus" / name; }

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class CorpusReplay : public testing::HeadlessTest, public ::testing::WithParamInterface<Target> {};

TEST_P(CorpusReplay, EveryInputComesBack) {
  std::vector<fs::path> inputs;
  for (const auto& entry : fs::directory_iterator(CorpusDir(GetParam().corpus)))
    if (entry.is_regular_file()) inputs.push_back(entry.path());
  std::sort(inputs.begin(), inputs.end());
  ASSERT_FALSE(inputs.empty());
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    EXPECT_NO_THROW(GetParam().run(Slurp(input)));
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay,
                         ::testing::Values(Target{"content_file", fuzz::ContentFile}, Target{"items_file", fuzz::ItemsFile},
                                           Target{"input_script", fuzz::InputScript},
                                           Target{"model_file", fuzz::ModelFile}),
                         [](const auto& info) { return std::string(info.param.corpus); });

}  // namespace
}  // namespace wisp
