/*
 * Compiles a vertex and a fragment shader, links them and owns the program until destruction.
 * Build compiles both before it gives up, so the errors of both get logged in one go. On a fresh
 * object a failed Build leaves the id at 0, which tells callers that there is nothing to use.
 */
#include "desktop/GlProgram.h"

#include <vector>

#include "platform/engine/Log.h"

namespace engine::desktop {

namespace {

GLuint Compile(const char* name, GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL's length includes the closing zero and is 0 for an empty log; one zeroed byte at least
    // keeps log.data() a valid string.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    Log::Error(std::string("Shader \"") + name + "\" did not compile: " + log.data());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  // Needs the context that made the program to be current still.
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Detached, the shader objects are freed now with their compiled code (the driver keeps what
  // the linked program needs); merely deleted, they would live as long as the program.
  glDetachShader(program_, vs);
  glDetachShader(program_, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    glGetProgramInfoLog(program_, length, nullptr, log.data());
    Log::Error(std::string("Shader \"") + name + "\" did not link: " + log.data());
    // The id is cleared along with the program, so the destructor does not delete it again.
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  return true;
}

}  // namespace engine::desktop
