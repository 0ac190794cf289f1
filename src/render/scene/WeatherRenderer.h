// The weather pass, drawn after the scene into the same view: the pools of
// light and beams under glowing lamps (LightPools), added to what is there,
// then the streaks of rain (RainField) blended over it. Both are hidden by
// what stands in front of them and fade into the fog; the depth buffer is
// left as it was. Only runs where the draw list's hour asks for rain or lamp
// light; pools and streaks out of the view are left out. Needs a current GL context. Depends on LazyProgram, RainField,
// LightPools, Frustum, CameraView and SceneDrawList.
#pragma once

#include "render/gl/GlHeaders.h"

#include <memory>
#include <string>

#include "render/gl/LazyProgram.h"
#include "render/scene/CameraView.h"
#include "render/scene/SceneDrawList.h"
#include "render/scene/WeatherVertex.h"

namespace render {

class WeatherRenderer {
 public:
  static std::unique_ptr<WeatherRenderer> create(std::string& error);
  ~WeatherRenderer();
  WeatherRenderer(const WeatherRenderer&) = delete;
  WeatherRenderer& operator=(const WeatherRenderer&) = delete;

  // Into the framebuffer and viewport bound now, over the scene `list` was
  // drawn from; `time` in seconds moves the rain. Returns the draw calls.
  int draw(const SceneDrawList& list, const CameraView& view, float time);

 private:
  explicit WeatherRenderer(LazyProgram shader);
  void upload(const WeatherTriangles& triangles);

  LazyProgram shader_;  // built when it first rains or a lamp first lights
  GLuint vao_ = 0, vbo_ = 0;
  WeatherTriangles pools_, rain_;
};

}  // namespace render
