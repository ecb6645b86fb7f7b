/*
 * Carries uniform values from one program to another through CPU memory. Match pairs the locations
 * by name, and Copy repeats it only when either program id differs from the last pair. Copy then
 * reads the values in one loop and writes them in a second, so the program in use changes just
 * twice. Both loops share the index: entry i owns the 16 floats from values_[i * 16].
 */
#include "platform/render/uniform_copy.h"

#include <algorithm>

namespace wisp {

namespace {
// The types whose value is a single int; a sampler counts because its value is a texture unit
// number.
bool IsInteger(GLenum type) {
  return type == GL_INT || type == GL_BOOL || type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW;
}
}  // namespace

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
    // GL reports an array as "name[0]" with its length in size. Cutting the bracket lets the skip
    // list hold plain names, and the loop below rebuilds "name[0]", "name[1]" and so on.
    if (auto bracket = base.find('['); bracket != std::string::npos) base.resize(bracket);
    if (std::find(skip_.begin(), skip_.end(), base) != skip_.end()) continue;
    for (GLint k = 0; k < size; ++k) {
      const std::string element = size > 1 ? base + "[" + std::to_string(k) + "]" : base;
      const GLint source = glGetUniformLocation(from, element.c_str());
      const GLint target = glGetUniformLocation(to, element.c_str());
      const bool copied = IsInteger(type) || type == GL_FLOAT || type == GL_FLOAT_VEC2 || type == GL_FLOAT_VEC3 ||
                          type == GL_FLOAT_VEC4 || type == GL_FLOAT_MAT3 || type == GL_FLOAT_MAT4;
      // A location of -1 means the program has no such uniform to set; the pair is dropped and the
      // target keeps its own value.
      if (source >= 0 && target >= 0 && copied) entries_.push_back({source, target, type});
    }
  }
}

void UniformCopy::Copy(GLuint from, GLuint to) {
  if (from != matchedFrom_ || to != matchedTo_) Match(from, to);
  // Read with `from` in use and written with `to` in use: the browser's GL reads a location in the
  // program in use, whichever program the call names.
  values_.resize(entries_.size() * 16);
  glUseProgram(from);
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    // Ints are stored bit for bit in the float slots and read back as ints below, without
    // conversion. Sixteen floats hold the largest copied type, a 4 by 4 matrix.
    if (IsInteger(e.type)) glGetUniformiv(from, e.from, reinterpret_cast<GLint*>(&values_[i * 16]));
    else glGetUniformfv(from, e.from, &values_[i * 16]);
  }
  glUseProgram(to);
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    const GLfloat* f = &values_[i * 16];
    switch (e.type) {
      case GL_FLOAT: glUniform1fv(e.to, 1, f); break;
      case GL_FLOAT_VEC2: glUniform2fv(e.to, 1, f); break;
      case GL_FLOAT_VEC3: glUniform3fv(e.to, 1, f); break;
      case GL_FLOAT_VEC4: glUniform4fv(e.to, 1, f); break;
      case GL_FLOAT_MAT3: glUniformMatrix3fv(e.to, 1, GL_FALSE, f); break;
      case GL_FLOAT_MAT4: glUniformMatrix4fv(e.to, 1, GL_FALSE, f); break;
      default:
        if (IsInteger(e.type)) glUniform1iv(e.to, 1, reinterpret_cast<const GLint*>(f));
        break;
    }
  }
}

}  // namespace wisp
