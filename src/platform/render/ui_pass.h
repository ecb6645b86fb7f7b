// The UI pass: the 2D batch drawn over the frame in one draw call, with the glyph atlas bound.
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

  Batch2D& batch() { return batch_; }
  void Flush(int width, int height);

 private:
  Shader shader_;
  GlyphAtlas atlas_;
  Batch2D batch_{&atlas_};
  GLuint vao_ = 0, vbo_ = 0, texture_ = 0;
};

}  // namespace wisp
