/*
 * Compiles a vertex and a fragment source, links them and returns an object that owns the GL
 * program. A failure at any stage deletes the GL objects made so far and gives nullptr, with the
 * driver's log in the error text. A GL context must be current for building, uniform lookups and
 * destruction.
 */
#include "render/ShaderProgram.h"

#include <vector>

namespace render {

namespace {

std::string infoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the closing zero and is 0 when there is no log; the one-byte
  // minimum then still leaves a zero for the string to end on.
  std::vector<char> log(size_t(std::max(length, 1)));
  program ? glGetProgramInfoLog(object, length, nullptr, log.data())
          : glGetShaderInfoLog(object, length, nullptr, log.data());
  return std::string(log.data());
}

GLuint compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::build(const std::string& name, const char* vertexSource,
                                                    const char* fragmentSource, std::string& error) {
  std::string why;
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, why);
  if (!vs) {
    error = name + " vertex shader: " + why;
    return nullptr;
  }
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, why);
  if (!fs) {
    glDeleteShader(vs);
    error = name + " fragment shader: " + why;
    return nullptr;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here and go with the program, so the paths below
  // free the program alone.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = name + " program: " + infoLog(program, true);
    glDeleteProgram(program);
    return nullptr;
  }
  return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

GLint ShaderProgram::uniform(const char* name) {
  auto it = uniforms_.find(name);
  // A name the program lacks gives -1, which is kept as well, so the driver is asked once per
  // name.
  if (it == uniforms_.end()) it = uniforms_.emplace(name, glGetUniformLocation(program_, name)).first;
  return it->second;
}

}  // namespace render
