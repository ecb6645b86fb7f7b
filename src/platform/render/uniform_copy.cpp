#include "platform/render/uniform_copy.h"

#include <algorithm>

namespace wisp {

void UniformCopy::Match(GLuint from, GLuint to) {
  entries_.clear();
  matchedFrom_ = from;
  matchedTo_ = to;
  GLint count = 0;
  glGetProgramiv(from, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[128];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(from, static_cast<GLuint>(i), sizeof(name), &length, &size, &type, name);
    std::string base(name, static_cast<size_t>(length));
    if (auto bracket = base.find('['); bracket != std::string::npos) base.resize(bracket);
    if (std::find(skip_.begin(), skip_.end(), base) != skip_.end()) continue;
    for (GLint k = 0; k < size; ++k) {
      const std::string element = size > 1 ? base + "[" + std::to_string(k) + "]" : base;
      const GLint source = glGetUniformLocation(from, element.c_str());
      const GLint target = glGetUniformLocation(to, element.c_str());
      if (source >= 0 && target >= 0) entries_.push_back({source, target, type});
    }
  }
}

void UniformCopy::Copy(GLuint from, GLuint to) {
  if (from != matchedFrom_ || to != matchedTo_) Match(from, to);
  for (const Entry& e : entries_) {
    GLfloat f[16];
    GLint n[4];
    switch (e.type) {
      case GL_FLOAT: glGetUniformfv(from, e.from, f); glUniform1fv(e.to, 1, f); break;
      case GL_FLOAT_VEC2: glGetUniformfv(from, e.from, f); glUniform2fv(e.to, 1, f); break;
      case GL_FLOAT_VEC3: glGetUniformfv(from, e.from, f); glUniform3fv(e.to, 1, f); break;
      case GL_FLOAT_VEC4: glGetUniformfv(from, e.from, f); glUniform4fv(e.to, 1, f); break;
      case GL_FLOAT_MAT3: glGetUniformfv(from, e.from, f); glUniformMatrix3fv(e.to, 1, GL_FALSE, f); break;
      case GL_FLOAT_MAT4: glGetUniformfv(from, e.from, f); glUniformMatrix4fv(e.to, 1, GL_FALSE, f); break;
      case GL_INT:
      case GL_BOOL:
      case GL_SAMPLER_2D:
      case GL_SAMPLER_2D_SHADOW: glGetUniformiv(from, e.from, n); glUniform1iv(e.to, 1, n); break;
      default: break;
    }
  }
}

}  // namespace wisp
