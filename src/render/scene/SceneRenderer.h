// Draws a SceneDrawList with OpenGL: a shadow map from the sun (when the
// quality asks for one), then the solid parts lit by the sun, a sky and
// ground ambient and up to four point lights, with procedural surface
// patterns and exponential fog, then (when the list has one) the sky
// behind them, then the see-through parts blended far to near. The posed
// figures go first, all in one call (FigureBatch). Parts outside the
// camera's view are skipped; solid parts are drawn
// in DrawOrder's order (ground last), their meshes cut as MeshDetail says
// (round ones as finely as their size on screen needs, long flat ones in
// slabs for fog per corner). Each surface kind (pattern, shadows on or off,
// glowing, lit per corner with the sun's shadow still tested per pixel
// (at high quality only flat faces while no lamp is lit), fog per corner
// or per pixel) has its own
// compiled program, built on first use.
// The still parts (StaticBatch) are drawn merged, a cell of the ground at a
// time. Needs a current GL context. Depends on GlMesh, GlFigureMesh, FigureBatch, StaticBatch, ShaderProgram, MeshDetail,
// Frustum, DrawOrder, CameraView and SceneDrawList.
#pragma once

#include "render/gl/GlHeaders.h"

#include <map>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "render/scene/CameraView.h"
#include "render/scene/DrawOrder.h"
#include "render/scene/FigureBatch.h"
#include "render/gl/GlFigureMesh.h"
#include "render/scene/StaticBatch.h"
#include "render/gl/GlMesh.h"
#include "render/frame/RenderQuality.h"
#include "render/scene/SceneDrawList.h"
#include "render/scene/ShadowCache.h"
#include "render/scene/ShadowFit.h"
#include "render/gl/LazyProgram.h"
#include "render/gl/ShaderProgram.h"

namespace render {

class SceneRenderer {
 public:
  static std::unique_ptr<SceneRenderer> create(std::string& error);
  ~SceneRenderer();

  // Draws into the framebuffer bound now, inside the viewport set now.
  // `time` moves the water. Returns the number of draw calls.
  int draw(const SceneDrawList& list, const CameraView& view, const RenderQuality& quality, float time);
  // Compiles every kind of surface now (a kind that fails is otherwise drawn
  // plain without a word); false with the first driver message.
  bool buildEveryKind(std::string& error);

 private:
  // The solid parts are handed to the rasteriser in batches of this many:
  // a software rasteriser only starts on the pixels at a flush, and its
  // threads otherwise wait while the whole pass is set up (about a sixth
  // of the frame at the busiest).
  static constexpr size_t kPartsPerFlush = 24;
  // Metres a shadow texel may span before the map is made twice the size.
  static constexpr float kWideViewTexel = 0.35f;
  static constexpr int kPatternBits = 0xF;
  static constexpr int kShadowsBit = 0x10;
  static constexpr int kUnlitBit = 0x20;
  static constexpr int kVertexLightBit = 0x40;
  static constexpr int kPixelFogBit = 0x80;  // with kVertexLightBit: a part too big for fog per corner
  static constexpr int kFlatBit = 0x100;     // with kVertexLightBit: pattern laid per corner
  static constexpr int kVertexColorBit = 0x200;  // the colour comes per corner (the figure batch)

  SceneRenderer(std::unique_ptr<ShaderProgram> lit, LazyProgram depth,
                std::unique_ptr<ShaderProgram> sky);
  void drawSky(const SceneDrawList& list, const CameraView& view);
  static std::string source(int variant, const char* body);
  // smallPieces: the part's pieces are small enough for fog per corner (MeshDetail::cutFor).
  static int variantOf(const DrawItem& item, const RenderQuality& quality, bool shadows, bool smallPieces);
  ShaderProgram& program(int variant);
  const GlMesh& mesh(const DrawItem& item, const MeshCut& cut);
  bool ensureShadowMap(int size);
  // False when the driver gives no map.
  bool renderShadows(const SceneDrawList& list, const CameraView& view, int size, float viewportHeight, ShadowBox& shadow);

  std::map<int, std::unique_ptr<ShaderProgram>> programs_;  // by variant
  LazyProgram depth_;
  std::unique_ptr<ShaderProgram> sky_;
  GlMesh skyStrip_;
  std::vector<OrderedPart> order_;
  // By kind, cut and (capsules) end radius in 40ths.
  std::map<int, GlMesh> meshes_;
  FigureBatch figures_;
  GlFigureMesh figureMesh_;
  GlFigureMesh figureShadows_;  // the soft shadows under their feet
  StaticBatch staticBatch_;
  std::vector<std::unique_ptr<GlFigureMesh>> staticMeshes_;  // one per cell of staticBatch_
  std::vector<std::pair<float, size_t>> cellOrder_;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0;  // the map the shaders read
  GLuint stillFbo_ = 0, stillTexture_ = 0;    // the still casters alone
  int shadowSize_ = 0;
  ShadowCache shadowCache_;
  uint64_t stillVersion_ = 0;  // counts the rebuilds of staticBatch_
};

}  // namespace render
