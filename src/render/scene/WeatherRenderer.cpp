/*
 * Rebuilds two triangle lists on the CPU at each draw, light pools and rain, and does no drawing
 * when both come out empty. The two share one program, one vertex array and one buffer, which is
 * refilled between their draw calls. Two uniforms, uFogFloor and uFadeCover, switch the program
 * between added light and blended streaks, so they are set again before each list.
 */
#include "render/scene/WeatherRenderer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "render/scene/Frustum.h"
#include "render/scene/LightPools.h"
#include "render/scene/RainField.h"

namespace render {

using platform::Vec3;

namespace {

// The factor 1.442695 is 1/ln 2, which turns exp2 into exp(-(density * distance)^2). At density
// 0.01 and 100 m the fog term is about 0.37: with a floor of 0 that is the share kept, with a
// floor of 0.35 it is about 0.59.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform float uFogDensity;
uniform float uFogFloor;  // the share kept in the thickest fog
uniform int uFadeCover;   // blended streaks fade their cover; added light fades its colour
out vec4 vColor;
void main() {
  vec3 toEye = aPosition - uEye;
  float fog = exp2(-1.442695 * uFogDensity * uFogDensity * dot(toEye, toEye));
  float keep = mix(uFogFloor, 1.0, fog);
  vColor = uFadeCover != 0 ? vec4(aColor.rgb, aColor.a * keep) : vec4(aColor.rgb * keep, aColor.a);
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Far rain keeps this share of its cover in the fog: streaks thin out, they do not vanish.
constexpr float kRainInFog = 0.35f;

}  // namespace

// Leaves the error string alone: a program that cannot be had shows up in draw, which then returns
// 0.
std::unique_ptr<WeatherRenderer> WeatherRenderer::create(std::string&) {
  return std::unique_ptr<WeatherRenderer>(new WeatherRenderer(LazyProgram("weather", kVertex, kFragment)));
}

WeatherRenderer::WeatherRenderer(LazyProgram shader) : shader_(std::move(shader)) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  constexpr GLsizei kStride = sizeof(WeatherVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(WeatherVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(WeatherVertex, color)));
  glBindVertexArray(0);
}

WeatherRenderer::~WeatherRenderer() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

// Replaces the buffer's whole store, so draw may call it twice in a row: GL keeps command order,
// and the draw already issued still gets its own data.
void WeatherRenderer::upload(const WeatherTriangles& triangles) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(triangles.size() * sizeof(WeatherVertex)), triangles.data(), GL_STREAM_DRAW);
}

int WeatherRenderer::draw(const SceneDrawList& list, const CameraView& view, float time) {
  pools_.clear();
  rain_.clear();
  if (list.lampLight > 0.0f) {
    std::vector<LightPool> pools = LightPools::find(list, view.eye);
    const Frustum frustum = Frustum::of(view.viewProjection);
    pools.erase(std::remove_if(pools.begin(), pools.end(),
                               [&](const LightPool& p) {
                                 // The sphere spans lamp and pool together. A lamp 6 m from the
                                 // centre of a pool of radius 4 gives a sphere of radius 3 + 4 = 7
                                 // about the midpoint, which reaches both the lamp and the pool's
                                 // far rim.
                                 const Vec3 middle = (p.lamp + p.centre) * 0.5f;
                                 return !frustum.mayContainSphere(middle, glm::distance(p.lamp, p.centre) * 0.5f + p.radius);
                               }),
                pools.end());
    LightPools::build(pools, list.lampLight, view.eye, pools_);
  }
  if (list.rain > 0.0f) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Rain takes the light of the sky it falls from.
    const platform::Vec3 tint = glm::mix(platform::Vec3(list.fogColor), platform::Vec3(1.0f), 0.55f);
    RainField::build(view, list.rain, double(time), float(viewport[3]), tint, rain_);
  }
  if (pools_.empty() && rain_.empty()) return 0;
  ShaderProgram* shader = shader_.get();
  if (!shader) return 0;

  int calls = 0;
  shader->use();
  shader->set("uViewProjection", view.viewProjection);
  shader->set("uEye", view.eye);
  shader->set("uFogDensity", list.fogDensity);
  glBindVertexArray(vao_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Depth is tested but not written, so pools and streaks are hidden by the scene without hiding
  // each other.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  if (!pools_.empty()) {
    // Light adds to the surfaces it falls on; the fog takes it with distance.
    shader->set("uFogFloor", 0.0f);
    shader->set("uFadeCover", 0);
    // Adding ignores alpha as a weight, which is why the fog has to scale the colour itself here.
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the pools towards the eye in depth, so light lying on a surface does
    // not flicker against it.
    glPolygonOffset(-1.0f, -8.0f);
    upload(pools_);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(pools_.size()));
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++calls;
  }
  if (!rain_.empty()) {
    shader->set("uFogFloor", kRainInFog);
    shader->set("uFadeCover", 1);
    // The alpha factors of zero and one leave the framebuffer's own alpha as it was.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    upload(rain_);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(rain_.size()));
    ++calls;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  return calls;
}

}  // namespace render
