#include "render/gl/ShaderProgram.h"

#include <string_view>
#include <vector>

namespace render {

// Corners run from -1 to 1 and map to texture coordinates 0 to 1: (-1, -1) becomes (0, 0) and (1,
// 1) stays (1, 1).
const char* const ShaderProgram::kFullScreenVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
out vec2 vUv;
void main() {
  vUv = aPosition * 0.5 + 0.5;
  gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

namespace {

std::string infoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The length counts the closing zero. At least one zeroed char is kept, so a driver with no log
  // yields an empty string.
  std::vector<char> log(size_t(std::max(length, 1)));
  program ? glGetProgramInfoLog(object, length, nullptr, log.data())
          : glGetShaderInfoLog(object, length, nullptr, log.data());
  return std::string(log.data());
}

// The shaders are written once, for GLSL 3.30 core. On OpenGL ES 3.0 the
// same text compiles after its version line is swapped for the ES one with
// default precisions (ES has none for floats or shadow samplers in
// fragment shaders).
constexpr std::string_view kCoreVersion = "#version 330 core";
const char* const kEsPrefix =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";

std::string forThisContext(const char* source) {
  std::string text(source);
  if (glIsDesktop() || text.rfind(kCoreVersion, 0) != 0) return text;
  return kEsPrefix + text.substr(kCoreVersion.size());
}

GLuint compile(GLenum kind, const char* original, std::string& error) {
  // Held in a local because source points into it until glShaderSource has copied the text.
  const std::string text = forThisContext(original);
  const char* source = text.c_str();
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
  // Detached, the stages are really deleted: an attached shader lives as
  // long as its program and keeps the compiler's whole tree of it.
  glDetachShader(program, vs);
  glDetachShader(program, fs);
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
  // Asks the driver once per name. A name the program does not use is remembered as -1, a location
  // glUniform calls ignore, so setting a uniform the compiler dropped does no harm.
  if (it == uniforms_.end()) it = uniforms_.emplace(name, glGetUniformLocation(program_, name)).first;
  return it->second;
}

}  // namespace render
