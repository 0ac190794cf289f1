#include "render/frame/ScopeLook.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/view/Environment.h"

namespace render {

namespace {

// Compiled once per look (LOOK 0 plain, 1 lifted, 2 night vision) and with
// the picture read (PICTURE 1), its vignette worked out (2) or neither (0):
// a software rasteriser pays for both sides of a branch on every pixel.
const char* const kFragment = R"(
in vec2 vUv;
uniform sampler2D uView;
uniform float uGain;
uniform float uGrain;
#if PICTURE
// The view's coordinates to the picture's: offset (xy), then scale (zw).
uniform vec4 uPictureRect;
#endif
#if PICTURE == 1
uniform sampler2D uPicture;
uniform vec4 uTint;
#elif PICTURE == 2
// Where the vignette starts (x, a share of the half size), 1 / its width (y), its depth (z).
uniform vec3 uVignette;
#endif
out vec4 fragColor;
// The gain on the dark, rolling off towards white: 0 stays 0 and 1 stays 1.
vec3 lift(vec3 c) { return c * uGain / (1.0 + (uGain - 1.0) * c); }
void main() {
  vec3 c = texture(uView, vUv).rgb;
#if LOOK == 0
  vec3 seen = c;
#else
  float red = clamp((c.r - max(c.g, c.b)) * 2.5 - 0.4, 0.0, 1.0);
#endif
#if LOOK == 2
  float l = dot(c, vec3(0.3, 0.59, 0.11));
  // A hash without sine, by the pixel and the grain's frame.
  vec3 q = fract(vec3((gl_FragCoord.xy + vec2(37.0, 17.0) * uGrain).xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  float grain = fract((q.x + q.y) * q.z) - 0.5;
  float v = clamp(l * uGain / (1.0 + (uGain - 1.0) * l) + grain * 0.1, 0.0, 1.0);
  vec3 seen = mix(vec3(0.02, 0.05, 0.02) + v * vec3(0.3, 0.95, 0.38), vec3(1.0, 0.16, 0.1) * max(c.r, 0.6), red);
#elif LOOK == 1
  vec3 seen = mix(lift(c), c, red);
#endif
#if PICTURE == 1
  // The picture as the 2D layer would blend it: straight alpha, over.
  vec4 p = texture(uPicture, (vUv - uPictureRect.xy) * uPictureRect.zw) * uTint;
  seen = mix(seen, p.rgb, p.a);
#elif PICTURE == 2
  // Black at the vignette's alpha for the distance (ScopePicture::vignette).
  float t = clamp((length((vUv - uPictureRect.xy) * uPictureRect.zw * 2.0 - 1.0) - uVignette.x) * uVignette.y, 0.0, 1.0);
  seen *= 1.0 - uVignette.z * t * t;
#endif
  fragColor = vec4(seen, 1.0);
}
)";

// Grain patterns before they repeat.
constexpr int kGrainFrames = 61;

}  // namespace

std::unique_ptr<ScopeLook> ScopeLook::create(std::string& error) {
  std::unique_ptr<ScopeLook> made(new ScopeLook());
  const char* names[kLooks][kPictures] = {{"scope view", "scope picture", "scope vignette"},
                                          {"scope look", "scope look with picture", "scope look with vignette"},
                                          {"scope night vision", "scope night vision with picture",
                                           "scope night vision with vignette"}};
  for (int look = 0; look < kLooks; ++look)
    for (int picture = 0; picture < kPictures; ++picture) {
      const std::string text = "#version 330 core\n#define LOOK " + std::to_string(look) + "\n#define PICTURE " +
                               std::to_string(picture) + "\n" + kFragment;
      made->programs_[look][picture] = LazyProgram(names[look][picture], ShaderProgram::kFullScreenVertex, text);
    }
  // The plain copies at once, so a driver that cannot compile them says so
  // here; the hour's looks when an hour first asks for them.
  for (int picture = 0; picture < kPictures; ++picture)
    if (!made->programs_[kPlain][picture].get(&error)) return nullptr;
  return made;
}

// False for no environment, so a caller may dereference env once this has returned true. A gain of
// up to 1.001 counts as no change, which lets Renderer keep its direct path.
bool ScopeLook::wanted(const platform::Environment* env) {
  return env && (env->nightVision || env->scopeGain > 1.001f);
}

ScopeLook::Look ScopeLook::lookFor(const platform::Environment* env) {
  if (!wanted(env)) return kPlain;
  return env->nightVision ? kNight : kLift;
}

ShaderProgram& ScopeLook::use(const platform::Environment* env, float time, Over over) {
  Look look = lookFor(env);
  ShaderProgram* chosen = programs_[look][over].get();
  if (!chosen) {
    look = kPlain;  // a look that would not compile: the view as it is
    chosen = programs_[kPlain][over].get();
  }
  ShaderProgram& p = *chosen;
  p.use();
  p.set("uView", 0);
  if (look != kPlain) {
    p.set("uGain", std::max(env->scopeGain, 1.0f));
    p.set("uGrain", float(int(std::floor(std::max(time, 0.0f) * 24.0f)) % kGrainFrames));
  }
  if (over == kPicture) p.set("uPicture", 1);
  return p;
}

}  // namespace render
