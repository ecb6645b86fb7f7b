// Copies the values of one program's uniforms into another program's uniforms of the same
// names, so a second program that shares a fragment shader (models lit like shapes) sees the
// same light, fog and shadow settings without knowing what they are.
#pragma once

#include <string>
#include <vector>

#include "platform/render/gl.h"

namespace wisp {

class UniformCopy {
 public:
  // Names the copy leaves alone (those set per draw).
  explicit UniformCopy(std::vector<std::string> skip) : skip_(std::move(skip)) {}
  // Copies every active uniform of `from` that `to` also has; leaves `to` in use.
  void Copy(GLuint from, GLuint to);

 private:
  struct Entry {
    GLint from, to;
    GLenum type;
  };
  void Match(GLuint from, GLuint to);

  std::vector<std::string> skip_;
  GLuint matchedFrom_ = 0, matchedTo_ = 0;
  std::vector<Entry> entries_;
  std::vector<GLfloat> values_;  // 16 a uniform, floats or ints as the type is
};

}  // namespace wisp
