// A framebuffer of a given size to draw into (multisampled when asked) and a plain one it
// resolves into for reading back.
#pragma once

#include "platform/render/gl.h"

namespace wisp {

class OffscreenTarget {
 public:
  ~OffscreenTarget();
  // (Re)creates the buffers when the size or sample count changed; false when GL refuses.
  bool Prepare(int width, int height, int samples);
  void Destroy();
  void BindForDrawing() const;
  // Resolves the drawing and binds the result for reading.
  void Resolve() const;

 private:
  int width_ = 0, height_ = 0, samples_ = 0;
  GLuint drawFbo_ = 0, readFbo_ = 0;
  GLuint color_ = 0, depth_ = 0, resolved_ = 0;
};

}  // namespace wisp
