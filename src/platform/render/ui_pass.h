// The UI pass: the 2D batch drawn over the frame, one draw call per run of its picture, with the
// glyph atlas bound. The atlas comes with the first frame drawn, once the data folder that caches
// it is known; the pictures of UI images are loaded on first use and kept.
#pragma once

#include <string>

#include "platform/render/batch2d.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/shader.h"
#include "platform/render/ui_pictures.h"

namespace wisp {

class UiPass {
 public:
  bool Init(std::string& error);
  void Destroy();
  // Reads or bakes the glyph atlas and uploads it, the first time only; before any text is laid out.
  void PrepareAtlas();

  Batch2D& batch() { return batch_; }
  UiPictures& pictures() { return pictures_; }
  void Flush(int width, int height);

 private:
  Shader shader_;
  GlyphAtlas atlas_;
  Batch2D batch_{&atlas_};
  UiPictures pictures_;
  GLuint vao_ = 0, vbo_ = 0, texture_ = 0;
  bool atlasReady_ = false;
};

}  // namespace wisp
