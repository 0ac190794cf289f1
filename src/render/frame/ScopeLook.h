// How the picture through the scope looks at the hour: a good rifle scope
// gathers light, so at dusk and at night the view through it is lifted
// (Environment::scopeGain, with a soft shoulder so lit windows and lamps do
// not burn out), or, where the hour asks for it (Environment::nightVision),
// shown as a green phosphor picture with a fine grain that changes 24 times
// a second of the frame time. Strong reds keep their colour in either look,
// so the markers over the targets read as in daylight. Its programs copy the
// 3D view through the scope's window (ViewMaskRenderer::copyThroughWindow),
// or lay the scope's picture over the view as they copy it (ScopePass), at
// any hour, daylight included.
// Needs a current GL context. Depends on ShaderProgram, LazyProgram and Environment.
#pragma once

#include <memory>
#include <string>

#include "render/gl/LazyProgram.h"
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
  // What is laid over the view as it is copied: nothing; a picture on unit
  // 1 ("uPicture", placed by "uPictureRect" and tinted by "uTint", set by
  // the caller); or a scope's vignette worked out per pixel ("uVignette":
  // start, 1 / width, depth; and "uPictureRect").
  enum Over { kNothing, kPicture, kVignette, kPictures };

  // The program to copy the view with, in use and set for `env` at `time`
  // seconds (null, or an hour that wants none: the plain copy), its view
  // sampler on unit 0.
  ShaderProgram& use(const platform::Environment* env, float time, Over over = kNothing);

 private:
  enum Look { kPlain, kLift, kNight, kLooks };
  ScopeLook() = default;
  static Look lookFor(const platform::Environment* env);
  // [look][over]; the plain ones built by create(), the others when first used
  LazyProgram programs_[kLooks][kPictures];
};

}  // namespace render
