/*
 * Writes arbitrary bytes to a scratch file, imports it as glTF and builds animation clips from the
 * model, if one comes out.
 */
#include <fstream>

#include "fuzz/fuzz_targets.h"
#include "platform/anim/animation_clip.h"
#include "platform/log/log.h"
#include "platform/model/gltf_import.h"

namespace wisp::fuzz {

void ModelFile(std::string_view bytes) {
  // A binary glTF file begins with the bytes "glTF"; input without them is named as the text form.
  const std::filesystem::path file = ScratchDir() / (bytes.starts_with("glTF") ? "model.glb" : "model.gltf");
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::string error;
  if (auto model = ImportGltf(file, error)) AnimationClipSet::FromModel(*model);  // what an animator would play
}

}  // namespace wisp::fuzz

#ifdef WISP_FUZZ_ENTRY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wisp::fuzz::ModelFile(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
#endif
