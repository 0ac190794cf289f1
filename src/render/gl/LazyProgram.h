// A shader program compiled the first time it is asked for. The driver
// keeps a quarter to half a megabyte for every linked program for good,
// and many programs serve an hour, a weather or a quality that a run may
// never show (in the busiest mission by day at low quality, eight of the
// thirty). The program that says whether the driver compiles the game's
// shaders at all is built at once by its owner; these compile from the
// same kind of text. Needs a current GL context when get() builds.
// Depends on ShaderProgram.
#pragma once

#include <memory>
#include <string>

#include "render/gl/ShaderProgram.h"

namespace render {

class LazyProgram {
 public:
  LazyProgram() = default;
  LazyProgram(std::string name, std::string vertexSource, std::string fragmentSource);

  // The program, compiled now if it has not been tried yet; nullptr when it
  // does not compile, with the message in `error` when given, else said
  // once on stderr. A failed program is not tried again.
  ShaderProgram* get(std::string* error = nullptr);
  bool built() const { return program_ != nullptr; }

 private:
  std::string name_, vertex_, fragment_;
  std::unique_ptr<ShaderProgram> program_;
  bool tried_ = false;
};

}  // namespace render
