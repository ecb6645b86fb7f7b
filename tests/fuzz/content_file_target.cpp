/*
 * Runs one fuzz input through the content checker by writing it to a scratch JSON file and passing
 * on the path.
 */
#include <fstream>

#include "fuzz/fuzz_targets.h"
#include "platform/log/log.h"
#include "platform/reflect/instantiate.h"
#include "platform/reflect/resources.h"

namespace wisp::fuzz {

void ContentFile(std::string_view bytes) {
  const std::vector<std::filesystem::path> shipped{WISP_CONTENT_DIR};
  if (Resources::contentRoots() != shipped) Resources::SetContentRoots(shipped);
  const auto file = ScratchDir() / "Fuzzed.json";
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // read.
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  CheckContentFile(file);
}

}  // namespace wisp::fuzz

#ifdef WISP_FUZZ_ENTRY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Being static, the sink is added once, not per input.
  static const int quiet = wisp::Log::AddSink([](wisp::LogLevel, std::string_view) {}, wisp::LogLevel::Error);
  (void)quiet;
  wisp::fuzz::ContentFile(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
#endif
