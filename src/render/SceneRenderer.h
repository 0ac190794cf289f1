// Draws a SceneDrawList with OpenGL: a shadow map from the sun (when the
// quality asks for one), then the solid parts lit by the sun, a sky and
// ground ambient and up to four point lights, with procedural surface
// patterns and exponential fog, then the see-through parts blended far to
// near. Needs a current GL context. Depends on GlMesh, ShaderProgram,
// Primitives, CameraView and SceneDrawList.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>

#include "render/CameraView.h"
#include "render/GlMesh.h"
#include "render/RenderQuality.h"
#include "render/SceneDrawList.h"
#include "render/ShaderProgram.h"

namespace render {

class SceneRenderer {
 public:
  static std::unique_ptr<SceneRenderer> create(std::string& error);
  ~SceneRenderer();

  // Draws into the framebuffer bound now, inside the viewport set now.
  // `time` moves the water. Returns the number of draw calls.
  int draw(const SceneDrawList& list, const CameraView& view, const RenderQuality& quality, float time);

 private:
  SceneRenderer(std::unique_ptr<ShaderProgram> lit, std::unique_ptr<ShaderProgram> depth);
  const GlMesh& mesh(const DrawItem& item);
  bool ensureShadowMap(int size);
  platform::Mat4 renderShadows(const SceneDrawList& list, const CameraView& view, int size);

  std::unique_ptr<ShaderProgram> lit_;
  std::unique_ptr<ShaderProgram> depth_;
  std::map<MeshKind, GlMesh> meshes_;
  std::map<int, GlMesh> capsules_;  // by end radius in 40ths
  GLuint shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowSize_ = 0;
};

}  // namespace render
