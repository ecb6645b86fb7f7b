// The effects pass: soft discs facing the camera (dots of beams, particles), gathered from the
// hooks and drawn in one go, blended over the world without writing depth.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/frame_view.h"
#include "platform/render/shader.h"

namespace wisp {

class BillboardPass {
 public:
  bool Init(std::string& error);
  void Destroy();

  void Add(const Vec3& centre, float size, const Color& color);
  void Flush(const FrameView& view);

 private:
  struct Vertex {
    Vec3 centre;
    Vec2 corner;
    float size;
    uint8_t r, g, b, a;
  };
  Shader shader_;
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace wisp
