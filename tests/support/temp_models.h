// A content root of the test's own in front of the shipped content, with a Models folder that
// tests write glTF files into. Caches of models and clips are cleared on both ends.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/anim/animation_clip.h"
#include "platform/model/model_library.h"
#include "platform/reflect/resources.h"
#include "platform/render/model_renderer.h"
#include "platform/scene/object.h"
#include "support/gltf_builder.h"

namespace wisp::testing {

class TempModels {
 public:
  TempModels() {
    root_ = std::filesystem::temp_directory_path() /
            ("wisp_models_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Models");
    Resources::SetContentRoots({root_, std::filesystem::path(WISP_CONTENT_DIR)});
    Clear();
  }
  ~TempModels() {
    Clear();
    Resources::SetContentRoots({std::filesystem::path(WISP_CONTENT_DIR)});
    std::filesystem::remove_all(root_);
  }
  TempModels(const TempModels&) = delete;
  TempModels& operator=(const TempModels&) = delete;

  // Writes `b` as content/Models/<name> (.glb or .gltf by the name's ending).
  std::filesystem::path Write(const std::string& name, GltfBuilder b) const {
    const std::filesystem::path file = root_ / "Models" / name;
    return name.ends_with(".glb") ? b.WriteGlb(file) : b.WriteGltf(file);
  }
  const std::filesystem::path& root() const { return root_; }
  static void Clear() {
    ModelLibrary::ClearCache();
    AnimationClipSet::ClearCache();
  }

 private:
  std::filesystem::path root_;
};

// An object showing content/Models/<file>, woken with its model set (as content builds it).
inline ModelRenderer& AddModel(const std::string& name, const std::string& file) {
  Object& o = Object::Create(name);
  o.SetActive(false);
  ModelRenderer& r = o.AddComponent<ModelRenderer>();
  r.model = file;
  o.SetActive(true);
  return r;
}

}  // namespace wisp::testing
