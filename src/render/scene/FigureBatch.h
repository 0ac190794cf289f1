// Every posed figure one camera sees, cut into triangles on the CPU and
// placed in world space with its colour on each corner, so the renderer
// draws a whole crowd in one call (drawn part by part a figure cost about
// twenty calls and their set-up in the driver). Figures outside the view
// are left out; each round part is cut as finely as its size on screen
// needs (a few pixels across, a block does), parts too small to cover a
// pixel (the eyes of a far figure) are dropped, and thin parts that name
// a person from afar (a rifle) are widened to their least width on screen.
// The driver sets up every triangle on the game's thread, so triangles are
// what a crowd costs. CPU only; depends on Primitives, Frustum, CameraView
// and SceneDrawList.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/math/Math.h"
#include "render/scene/CameraView.h"
#include "render/scene/MeshData.h"
#include "render/scene/SceneDrawList.h"

namespace render {

struct FigureVertex {
  platform::Vec3 position;
  platform::Vec3 normal;  // not of unit length: the shaders normalise
  uint32_t color;         // r, g, b, a bytes in memory order
};

class FigureBatch {
 public:
  static constexpr int kLevels = 3;
  static constexpr int kBlock = kLevels;  // a round part drawn as a box
  // Parts narrower than this on screen are left out.
  static constexpr float kMinPixels = 2.0f;
  // Round parts of a smaller radius on screen are drawn as boxes.
  static constexpr float kBlockPixels = 2.5f;

  // The figures of `list` that `view` sees through a viewport `viewportHeight`
  // pixels high. `facingOnly`: only the triangles turned towards the eye (the
  // driver would set up the far sides to cull them; a shadow map needs them).
  void build(const SceneDrawList& list, const CameraView& view, float viewportHeight, bool facingOnly = false);
  void clear();
  bool empty() const { return indices_.empty(); }
  const std::vector<FigureVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  // The soft shadows under the feet: black, their alpha falling to 0 at the
  // rim, to be blended over the ground once it is drawn.
  const std::vector<FigureVertex>& shadowVertices() const { return shadowVertices_; }
  const std::vector<uint32_t>& shadowIndices() const { return shadowIndices_; }
  int figures() const { return figures_; }
  // Corners of the box round every vertex (meaningless when empty).
  platform::Vec3 min() const { return lo_; }
  platform::Vec3 max() const { return hi_; }

  // How far a face turned edge-on to the eye is darkened (to this share of
  // its colour): a shading without outlines that lifts people off the ground.
  static constexpr float kEdgeShade = 0.72f;
  // Parts narrower on screen keep a flat colour (their edges are a pixel);
  // people whose shadow would be narrower go without.
  static constexpr float kEdgePixels = 4.0f;
  static constexpr float kShadowPixels = 1.5f;

  // How a round part of this radius on screen is cut: 0 finest, kBlock a box.
  static int levelFor(float radiusPixels);
  static uint32_t packColor(const platform::Vec4& color);

 private:
  // A part's unit mesh, and for each of its triangles whether its corners
  // run round its outward side the way MeshData's do (+1) or not (-1).
  struct UnitMesh {
    MeshData mesh;
    std::vector<float> outward;
    bool closed = true;  // planes and quads show both sides
  };
  void add(const DrawItem& part, int level, bool edges);
  void addShadow(const platform::Vec3& feet, float radius, float radiusPixels);
  const UnitMesh& unitMesh(const DrawItem& part, int level);

  std::vector<FigureVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<FigureVertex> shadowVertices_;
  std::vector<uint32_t> shadowIndices_;
  DrawItem wide_;  // a part widened to its least width on screen
  std::map<int, UnitMesh> meshes_;  // by kind, level and (capsules) end radius in 40ths
  bool facingOnly_ = false;
  platform::Vec3 eye_{0.0f};
  platform::Vec3 lo_{0.0f}, hi_{0.0f};
  int figures_ = 0;
};

}  // namespace render
