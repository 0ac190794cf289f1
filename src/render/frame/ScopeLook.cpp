/*
 * Builds two programs from one fragment source, a brightening one and a green night vision one,
 * and hands out the one the environment calls for. Both programs are compiled up front in create,
 * so choosing between them each frame costs no compile. A caller asks wanted first, then calls
 * use, which makes the chosen program current and fills its uniforms before the copy is drawn.
 */
#include "render/frame/ScopeLook.h"

#include <algorithm>
#include <cmath>

#include "platform/view/Environment.h"

namespace render {

namespace {

// Compiled once per look (NIGHT_VISION 0 or 1): a software rasteriser pays
// for both sides of a branch on every pixel.
const char* const kFragment = R"(
in vec2 vUv;
uniform sampler2D uView;
uniform float uGain;
uniform float uGrain;
out vec4 fragColor;
// The gain on the dark, rolling off towards white: 0 stays 0 and 1 stays 1.
vec3 lift(vec3 c) { return c * uGain / (1.0 + (uGain - 1.0) * c); }
void main() {
  vec3 c = texture(uView, vUv).rgb;
  float red = clamp((c.r - max(c.g, c.b)) * 2.5 - 0.4, 0.0, 1.0);
#if NIGHT_VISION
  float l = dot(c, vec3(0.3, 0.59, 0.11));
  // A hash without sine, by the pixel and the grain's frame.
  vec3 q = fract(vec3((gl_FragCoord.xy + vec2(37.0, 17.0) * uGrain).xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  float grain = fract((q.x + q.y) * q.z) - 0.5;
  float v = clamp(l * uGain / (1.0 + (uGain - 1.0) * l) + grain * 0.1, 0.0, 1.0);
  vec3 seen = mix(vec3(0.02, 0.05, 0.02) + v * vec3(0.3, 0.95, 0.38), vec3(1.0, 0.16, 0.1) * max(c.r, 0.6), red);
#else
  vec3 seen = mix(lift(c), c, red);
#endif
  fragColor = vec4(seen, 1.0);
}
)";

// Grain patterns before they repeat.
constexpr int kGrainFrames = 61;

}  // namespace

std::unique_ptr<ScopeLook> ScopeLook::create(std::string& error) {
  // GLSL wants the version line first, so the define follows it. ShaderProgram also looks for
  // exactly this opening when it adapts the text for OpenGL ES.
  const std::string lifted = std::string("#version 330 core\n#define NIGHT_VISION 0\n") + kFragment;
  const std::string green = std::string("#version 330 core\n#define NIGHT_VISION 1\n") + kFragment;
  auto lift = ShaderProgram::build("scope look", ShaderProgram::kFullScreenVertex, lifted.c_str(), error);
  if (!lift) return nullptr;
  auto night = ShaderProgram::build("scope night vision", ShaderProgram::kFullScreenVertex, green.c_str(), error);
  if (!night) return nullptr;
  return std::unique_ptr<ScopeLook>(new ScopeLook(std::move(lift), std::move(night)));
}

// False for no environment, so a caller may dereference env once this has returned true. A gain of
// up to 1.001 counts as no change, which lets Renderer keep its direct path.
bool ScopeLook::wanted(const platform::Environment* env) {
  return env && (env->nightVision || env->scopeGain > 1.001f);
}

ShaderProgram& ScopeLook::use(const platform::Environment& env, float time) {
  ShaderProgram& p = env.nightVision ? *night_ : *lift_;
  p.use();
  p.set("uView", 0);
  // At gain 1 the curve returns its input; at 3 a value of 0.1 becomes 0.3 / 1.2 = 0.25 while 1
  // stays 1. Smaller gains are held at 1, so the scope never darkens the view.
  p.set("uGain", std::max(env.scopeGain, 1.0f));
  // Whole steps of 1/24 second, wrapped at 61: 3 seconds gives step 72, so pattern 11. Negative
  // time is held at 0 because the remainder would otherwise be negative.
  p.set("uGrain", float(int(std::floor(std::max(time, 0.0f) * 24.0f)) % kGrainFrames));
  return p;
}

}  // namespace render
