/*
 * Builds a shader program from its stored sources on first demand and hands out the same result,
 * failure included, on later calls.
 */
#include "render/gl/LazyProgram.h"

#include <iostream>

namespace render {

LazyProgram::LazyProgram(std::string name, std::string vertexSource, std::string fragmentSource)
    : name_(std::move(name)), vertex_(std::move(vertexSource)), fragment_(std::move(fragmentSource)) {}

ShaderProgram* LazyProgram::get(std::string* error) {
  // After a failure, later callers get nullptr with `error` left untouched.
  if (tried_) return program_.get();
  tried_ = true;
  std::string why;
  program_ = ShaderProgram::build(name_, vertex_.c_str(), fragment_.c_str(), why);
  if (!program_) {
    if (error)
      *error = why;
    else
      std::cerr << "sniper: " << why << "; drawn without it\n";
  }
  return program_.get();
}

}  // namespace render
