// A linked GL program built from vertex and fragment source written without a #version line;
// the header line (desktop or ES) is prepended, so one source serves both.
#pragma once

#include <string>

#include "platform/math/types.h"
#include "platform/render/gl.h"

namespace wisp {

class Shader {
 public:
  Shader() = default;
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  // False with the compiler's message in `error` when a stage does not compile or link.
  bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error,
             const char* header = WISP_GLSL_HEADER);
  void Destroy();
  void Use() const { glUseProgram(program_); }
  bool valid() const { return program_ != 0; }
  GLuint id() const { return program_; }

  GLint Location(const char* uniform) const { return glGetUniformLocation(program_, uniform); }
  void Set(const char* uniform, float v) const { glUniform1f(Location(uniform), v); }
  void Set(const char* uniform, int v) const { glUniform1i(Location(uniform), v); }
  void Set(const char* uniform, const Vec2& v) const { glUniform2f(Location(uniform), v.x, v.y); }
  void Set(const char* uniform, const Vec3& v) const { glUniform3f(Location(uniform), v.x, v.y, v.z); }
  void Set(const char* uniform, const Vec4& v) const { glUniform4f(Location(uniform), v.x, v.y, v.z, v.w); }
  void Set(const char* uniform, const Mat4& m) const;
  void Set(const char* uniform, const glm::mat3& m) const;

 private:
  GLuint program_ = 0;
};

}  // namespace wisp
