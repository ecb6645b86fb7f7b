// The game. `wisp` opens the window; `wisp --headless` runs the same game on the virtual clock.
#include <cstdio>
#include <string>
#include <vector>

#include "game_app.h"
#include "options.h"
#include "schema.h"

int main(int argc, char** argv) {
  using namespace wisp;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "wisp: %s\n%s", error.c_str(), UsageText());
    return kExitBadArguments;
  }
  if (options->schema) {
    std::printf("%s\n", BuildSchema().dump(2).c_str());
    return kExitOk;
  }
  if (options->headless) return RunHeadless(*options);
#if !defined(__EMSCRIPTEN__)  // in the browser the store is readable only once the page's database is loaded
  if (options->dumpPrefs && options->dataDir) return DumpPrefsOnly(*options);
#endif
  return RunWindow(*options);
}
