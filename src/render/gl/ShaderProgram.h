// A linked GLSL program with its uniform locations looked up once and kept.
// Needs a current GL context. Depends on OpenGL (GlHeaders.h) and Math only.
#pragma once

#include "render/gl/GlHeaders.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/math/Math.h"

namespace render {

class ShaderProgram {
 public:
  // nullptr with the compiler's or linker's message (naming the program).
  static std::unique_ptr<ShaderProgram> build(const std::string& name, const char* vertexSource,
                                              const char* fragmentSource, std::string& error);
  // A vertex stage for a pass over the whole target: a two-triangle quad in
  // normalised device coordinates at location 0, handing its texture
  // coordinate on as vUv.
  static const char* const kFullScreenVertex;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void use() const { glUseProgram(program_); }
  // Names are looked up once per distinct pointer, so pass string literals
  // (or other storage that outlives the program).
  GLint uniform(const char* name);
  void set(const char* name, int v) { glUniform1i(uniform(name), v); }
  void set(const char* name, float v) { glUniform1f(uniform(name), v); }
  void set(const char* name, const platform::Vec2& v) { glUniform2fv(uniform(name), 1, &v.x); }
  void set(const char* name, const platform::Vec3& v) { glUniform3fv(uniform(name), 1, &v.x); }
  void set(const char* name, const platform::Vec4& v) { glUniform4fv(uniform(name), 1, &v.x); }
  void set(const char* name, const platform::Mat4& m) { glUniformMatrix4fv(uniform(name), 1, GL_FALSE, &m[0][0]); }
  void set(const char* name, const glm::mat3& m) { glUniformMatrix3fv(uniform(name), 1, GL_FALSE, &m[0][0]); }

 private:
  explicit ShaderProgram(GLuint program) : program_(program) {}
  GLuint program_;
  std::unordered_map<const char*, GLint> uniforms_;
};

}  // namespace render
