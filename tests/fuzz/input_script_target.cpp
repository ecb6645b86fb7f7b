/*
 * Parses one fuzz input as an input script and ignores the result and error text; returning at all
 * is the test.
 */
#include "fuzz/fuzz_targets.h"
#include "input_script.h"

namespace wisp::fuzz {

void InputScript(std::string_view bytes) {
  std::string error;
  ParseInputScript(std::string(bytes), error);
}

}  // namespace wisp::fuzz

#ifdef WISP_FUZZ_ENTRY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wisp::fuzz::InputScript(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
#endif
