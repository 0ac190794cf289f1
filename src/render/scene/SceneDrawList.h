// Everything the 3D pass draws for one camera, worked out on the CPU: solid
// parts (scene shapes), the parts of posed figures, see-through parts (effects,
// shapes with alpha below 1, sorted far to near), the sun and up to four
// point lights, ambient and fog. ScenePainter fills it; SceneRenderer draws
// it. Depends on Math only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace render {

enum class MeshKind : uint8_t { kBox, kSphere, kCapsule, kCylinder, kPlane, kCone, kQuad };

// Procedural surface patterns, drawn in world space so they line up across parts.
enum class Pattern : int {
  kPlain = 0,
  kBricks,
  kAsphalt,
  kGrass,
  kConcrete,
  kWood,
  kMetal,
  kWindows,
  kTiles,
  kWater,
  kDirt,
  kStripes,
  kChecker
};

struct DrawItem {
  MeshKind mesh = MeshKind::kBox;
  platform::Mat4 model{1.0f};
  platform::Vec4 color{1, 1, 1, 1};
  Pattern pattern = Pattern::kPlain;
  float endRadius = 0.25f;  // capsules: see Primitives::capsule
  bool castShadows = true;
  bool unlit = false;  // glows: flashes, sparks
  bool still = false;  // never moves (a shape under a StaticGeometry): may be drawn merged (StaticBatch)
  // Figure parts that name a person from afar (a rifle) keep at least this
  // width on screen: FigureBatch widens their thin sides.
  float minPixels = 0;
};

// One posed figure's parts in SceneDrawList::figureParts, and the sphere round it.
struct FigureSpan {
  size_t first = 0, count = 0;
  platform::Vec3 centre{0.0f};
  float radius = 1;
  // A soft shadow on the ground round the feet, so a person stands on it
  // rather than floats (0: none, as for the fallen).
  platform::Vec3 feet{0.0f};
  float shadowRadius = 0;
};

struct SunLight {
  platform::Vec3 direction{0.35f, -0.8f, 0.45f};  // the way the light travels
  platform::Vec3 color{1.0f, 0.97f, 0.9f};
  bool shadows = true;
};

struct PointLightInfo {
  platform::Vec3 position{0.0f};
  platform::Vec3 color{1.0f};
  float range = 10;
};

struct SceneDrawList {
  static constexpr size_t kMaxPointLights = 4;

  std::vector<DrawItem> opaque;
  std::vector<DrawItem> transparent;
  // Posed figures, drawn together in one batch (FigureBatch).
  std::vector<DrawItem> figureParts;
  std::vector<FigureSpan> figures;
  SunLight sun;
  std::vector<PointLightInfo> points;
  platform::Vec3 ambientSky{0.42f, 0.46f, 0.52f};
  platform::Vec3 ambientGround{0.25f, 0.23f, 0.2f};
  platform::Vec4 fogColor{0.5f, 0.6f, 0.7f, 1};
  float fogDensity = 0.0035f;  // exponential-squared fog per metre
  // Overhead sky, blended down to the fog colour at the horizon; drawn
  // behind everything only when `sky` is set.
  bool sky = false;
  platform::Vec3 skyZenith{0.32f, 0.5f, 0.78f};
  platform::Vec3 windowGlow{0.0f};  // the light of lit windows at night
  float rain = 0;       // how hard it rains (WeatherRenderer)
  float lampLight = 0;  // how strongly the glowing lamps light what is under them (WeatherRenderer)

  void clear();
  size_t size() const { return opaque.size() + transparent.size() + figureParts.size(); }
};

}  // namespace render
