// The UI pass: the 2D batch drawn over the frame in one draw call, with the glyph atlas bound.
// The atlas comes with the first frame drawn, once the data folder that caches it is known.
#pragma once

#include <string>

#include "platform/render/batch2d.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/shader.h"

namespace wisp {

class UiPass {
 public:
  bool Init(std::string& error);
  void Destroy();
  // Reads or bakes the glyph atlas and uploads it, the first time only; before any text is laid out.
  void PrepareAtlas();

  Batch2D& batch() { return batch_; }
  void Flush(int width, int height);

 private:
  Shader shader_;
  GlyphAtlas atlas_;
  Batch2D batch_{&atlas_};
  GLuint vao_ = 0, vbo_ = 0, texture_ = 0;
  bool atlasReady_ = false;
};

}  // namespace wisp
