// How the picture through the scope looks at the hour: a good rifle scope
// gathers light, so at dusk and at night the view through it is lifted
// (Environment::scopeGain, with a soft shoulder so lit windows and lamps do
// not burn out), or, where the hour asks for it (Environment::nightVision),
// shown as a green phosphor picture with a fine grain that changes 24 times
// a second of the frame time. Strong reds keep their colour in either look,
// so the markers over the targets read as in daylight. Used to copy the 3D
// view through the scope's window (ViewMaskRenderer::copyThroughWindow).
// Needs a current GL context. Depends on ShaderProgram and Environment.
#pragma once

#include <memory>
#include <string>

#include "render/gl/ShaderProgram.h"

namespace platform {
class Environment;
}

namespace render {

class ScopeLook {
 public:
  static std::unique_ptr<ScopeLook> create(std::string& error);

  // Whether the hour changes the picture through the scope at all.
  static bool wanted(const platform::Environment* env);
  // The program to copy the view with, set for `env` at `time` seconds.
  ShaderProgram& use(const platform::Environment& env, float time);

 private:
  ScopeLook(std::unique_ptr<ShaderProgram> lift, std::unique_ptr<ShaderProgram> night)
      : lift_(std::move(lift)), night_(std::move(night)) {}
  std::unique_ptr<ShaderProgram> lift_, night_;
};

}  // namespace render
