#include "render/frame/ScopeLook.h"

#include <algorithm>
#include <cmath>

#include "platform/view/Environment.h"

namespace render {

namespace {

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
out vec2 vUv;
void main() {
  vUv = aPosition * 0.5 + 0.5;
  gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

const char* const kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uView;
uniform float uGain;
uniform int uNightVision;
uniform float uGrain;
out vec4 fragColor;
float hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
// The gain on the dark, rolling off towards white; 1 stays 1.
vec3 lift(vec3 c) { return (1.0 - exp(-uGain * c)) / (1.0 - exp(-uGain)); }
void main() {
  vec3 c = texture(uView, vUv).rgb;
  float red = clamp((c.r - max(c.g, c.b)) * 2.5 - 0.4, 0.0, 1.0);
  vec3 seen;
  if (uNightVision != 0) {
    float v = lift(vec3(dot(c, vec3(0.3, 0.59, 0.11)))).x;
    v = clamp(v + (hash(gl_FragCoord.xy + vec2(37.0, 17.0) * uGrain) - 0.5) * 0.1, 0.0, 1.0);
    seen = vec3(0.02, 0.05, 0.02) + v * vec3(0.3, 0.95, 0.38);
    seen = mix(seen, vec3(1.0, 0.16, 0.1) * max(c.r, 0.6), red);
  } else {
    seen = mix(lift(c), c, red);
  }
  fragColor = vec4(seen, 1.0);
}
)";

// Grain patterns before they repeat.
constexpr int kGrainFrames = 61;

}  // namespace

std::unique_ptr<ScopeLook> ScopeLook::create(std::string& error) {
  auto shader = ShaderProgram::build("scope look", kVertex, kFragment, error);
  if (!shader) return nullptr;
  return std::unique_ptr<ScopeLook>(new ScopeLook(std::move(shader)));
}

bool ScopeLook::wanted(const platform::Environment* env) {
  return env && (env->nightVision || env->scopeGain > 1.001f);
}

ShaderProgram& ScopeLook::use(const platform::Environment& env, float time) {
  shader_->use();
  shader_->set("uView", 0);
  shader_->set("uGain", std::max(env.scopeGain, 1.0f));
  shader_->set("uNightVision", env.nightVision ? 1 : 0);
  shader_->set("uGrain", float(int(std::floor(std::max(time, 0.0f) * 24.0f)) % kGrainFrames));
  return *shader_;
}

}  // namespace render
