/*
 * Compiles a vertex and a fragment stage, links them and keeps the program's name, where zero
 * means there is none. Build drops any earlier program first, so a failed rebuild leaves the
 * shader invalid rather than on its old program. Failure text comes from GL's own log, with the
 * shader's name and the failed step put in front.
 */
#include "platform/render/shader.h"

#include <glm/gtc/type_ptr.hpp>

namespace wisp {

namespace {
std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL's length counts the closing zero byte, which the loop below strips along with trailing line
  // breaks. A reported length of 0 still gets one byte and ends as an empty string.
  std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, log.data()) : glGetShaderInfoLog(object, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

GLuint Compile(GLenum stage, const char* header, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  // GL joins the strings as they stand. The header goes first because #version must precede all
  // other code, and it has to bring its own line break.
  const char* parts[] = {header, source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

Shader::~Shader() { Destroy(); }

void Shader::Destroy() {
  if (program_) glDeleteProgram(program_);
  program_ = 0;
}

bool Shader::Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error,
                   const char* header) {
  Destroy();
  std::string stageError;
  const GLuint vs = Compile(GL_VERTEX_SHADER, header, vertexSource, stageError);
  if (!vs) {
    error = std::string(name) + " vertex shader: " + stageError;
    return false;
  }
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, header, fragmentSource, stageError);
  if (!fs) {
    glDeleteShader(vs);
    error = std::string(name) + " fragment shader: " + stageError;
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // GL keeps a deleted shader alive while it is attached, so both go with the program, whether or
  // not the link worked.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    // The log is read before Destroy, which deletes the program that holds it.
    error = std::string(name) + " link: " + InfoLog(program_, true);
    Destroy();
    return false;
  }
  return true;
}

// glUniform calls write to the program in use, while the location is looked up in program_, so Use
// must come first. An unknown name gives location -1, which GL ignores. No transpose is needed, as
// glm stores columns first like GL.
void Shader::Set(const char* uniform, const Mat4& m) const {
  glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

void Shader::Set(const char* uniform, const glm::mat3& m) const {
  glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace wisp
