#include "render/scene/FigureBatch.h"

#include <algorithm>
#include <cmath>

#include "render/scene/Frustum.h"
#include "render/scene/Primitives.h"

namespace render {

using platform::Mat4;
using platform::Vec3;
using platform::Vec4;

namespace {

// Slices round, and stacks of a sphere and of each capsule end, per level.
constexpr int kSlices[FigureBatch::kLevels] = {18, 10, 6};
constexpr int kSphereStacks[FigureBatch::kLevels] = {12, 7, 4};
constexpr int kCapsuleStacks[FigureBatch::kLevels] = {5, 2, 1};

bool isRound(MeshKind kind) {
  return kind == MeshKind::kSphere || kind == MeshKind::kCapsule || kind == MeshKind::kCylinder || kind == MeshKind::kCone;
}

int capsuleEnds(const DrawItem& part) { return std::clamp(int(std::lround(part.endRadius * 40.0f)), 1, 20); }

float widest(const Mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

// Half the width across the part's round section (about its own y).
float roundRadius(const Mat4& m) { return 0.5f * std::max(glm::length(Vec3(m[0])), glm::length(Vec3(m[2]))); }

// A packed colour's red, green and blue times f (at most 1).
uint32_t scaledColor(uint32_t color, float f) {
  const auto k = uint32_t(f * 256.0f);
  const uint32_t rb = ((color & 0x00FF00FFu) * k >> 8) & 0x00FF00FFu, g = ((color & 0x0000FF00u) * k >> 8) & 0x0000FF00u;
  return rb | g | (color & 0xFF000000u);
}

// The part with each side shorter than `least` metres stretched to it.
DrawItem widened(const DrawItem& part, float least) {
  DrawItem out = part;
  for (int axis = 0; axis < 3; ++axis) {
    const float length = glm::length(Vec3(part.model[axis]));
    if (length > 0 && length < least) out.model[axis] *= least / length;
  }
  return out;
}

}  // namespace

uint32_t FigureBatch::packColor(const Vec4& color) {
  const auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(color.r) | byte(color.g) << 8 | byte(color.b) << 16 | byte(color.a) << 24;
}

int FigureBatch::levelFor(float radiusPixels) {
  // The coarsest whose outline strays under about 3/4 of a pixel from the curve.
  if (radiusPixels < kBlockPixels) return kBlock;
  if (radiusPixels <= 5.5f) return 2;
  if (radiusPixels <= 15.0f) return 1;
  return 0;
}

void FigureBatch::clear() {
  vertices_.clear();
  indices_.clear();
  shadowVertices_.clear();
  shadowIndices_.clear();
  figures_ = 0;
  lo_ = Vec3(1e30f);
  hi_ = Vec3(-1e30f);
}

const FigureBatch::UnitMesh& FigureBatch::unitMesh(const DrawItem& part, int level) {
  const int ends = part.mesh == MeshKind::kCapsule ? capsuleEnds(part) : 0;
  const int key = (int(part.mesh) * (kLevels + 1) + level) * 32 + ends;
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  MeshData mesh;
  if (level == kBlock) mesh = Primitives::cube();
  else switch (part.mesh) {
    case MeshKind::kSphere: mesh = Primitives::sphere(kSlices[level], kSphereStacks[level]); break;
    case MeshKind::kCapsule:
      mesh = Primitives::capsule(float(ends) / 40.0f, kSlices[level], kCapsuleStacks[level]);
      break;
    case MeshKind::kCylinder: mesh = Primitives::cylinder(kSlices[level]); break;
    case MeshKind::kCone: mesh = Primitives::cone(kSlices[level]); break;
    case MeshKind::kPlane: mesh = Primitives::plane(); break;
    case MeshKind::kQuad: mesh = Primitives::quad(); break;
    case MeshKind::kBox: mesh = Primitives::cube(); break;
  }
  // The rings of a sphere close to a point at its poles; the triangles
  // there have no area but would still be set up, for every figure.
  std::vector<uint32_t> kept;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec3 &p = mesh.positions[mesh.indices[i]], &q = mesh.positions[mesh.indices[i + 1]],
               &r = mesh.positions[mesh.indices[i + 2]];
    if (glm::length(glm::cross(q - p, r - p)) < 1e-7f) continue;
    kept.insert(kept.end(), {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});
  }
  mesh.indices = std::move(kept);
  // Every solid is convex round its middle, so a triangle's outward side
  // is the one away from the origin.
  UnitMesh unit;
  unit.closed = level == kBlock || (part.mesh != MeshKind::kPlane && part.mesh != MeshKind::kQuad);
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec3 &p = mesh.positions[mesh.indices[i]], &q = mesh.positions[mesh.indices[i + 1]],
               &r = mesh.positions[mesh.indices[i + 2]];
    unit.outward.push_back(glm::dot(glm::cross(q - p, r - p), p + q + r) >= 0 ? 1.0f : -1.0f);
  }
  unit.mesh = std::move(mesh);
  return meshes_.emplace(key, std::move(unit)).first->second;
}

void FigureBatch::add(const DrawItem& part, int level, bool edges) {
  const UnitMesh& unit = unitMesh(part, isRound(part.mesh) ? level : 0);
  const MeshData& mesh = unit.mesh;
  const Mat4& m = part.model;
  const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(m)));
  const uint32_t color = packColor(part.color);
  const auto first = uint32_t(vertices_.size());
  // Written in place: a crowd is some hundred thousand corners a frame.
  vertices_.resize(first + mesh.positions.size());
  FigureVertex* out = vertices_.data() + first;
  const bool shadeEdges = edges && !part.unlit;
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vec3 p = Vec3(m * glm::vec4(mesh.positions[i], 1.0f));
    const Vec3 n = normals * mesh.normals[i];
    // Darker where the surface turns away from the eye, so the limbs'
    // edges and the body's sides stand out without an outline. Most
    // corners face the eye well enough to keep their colour: tested
    // without a square root.
    uint32_t shaded = color;
    if (shadeEdges) {
      const Vec3 toEye = eye_ - p;
      const float d = glm::dot(n, toEye), size = glm::dot(n, n) * glm::dot(toEye, toEye);
      if (4 * d * std::abs(d) < size) {
        const float t = d > 0 ? 2 * d / std::sqrt(size) : 0.0f;
        shaded = scaledColor(color, kEdgeShade + (1 - kEdgeShade) * t * (2 - t));
      }
    }
    out[i] = {p, n, shaded};
    lo_ = glm::min(lo_, p);
    hi_ = glm::max(hi_, p);
  }
  // A mirrored part turns its triangles round; turn them back. (The driver
  // lights only the corners the triangles kept use.)
  const bool mirrored = glm::determinant(glm::mat3(m)) < 0;
  const bool cull = facingOnly_ && unit.closed;
  const size_t start = indices_.size();
  indices_.resize(start + mesh.indices.size());
  uint32_t* kept = indices_.data() + start;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const uint32_t a = first + mesh.indices[i], b = first + mesh.indices[mirrored ? i + 2 : i + 1],
                   c = first + mesh.indices[mirrored ? i + 1 : i + 2];
    // Turned back, the corners run round the outward side as the unit mesh's do.
    const Vec3 &pa = vertices_[a].position, &pb = vertices_[b].position, &pc = vertices_[c].position;
    if (cull && unit.outward[i / 3] * glm::dot(glm::cross(pb - pa, pc - pa), eye_ - pa) <= 0) continue;
    *kept++ = a;
    *kept++ = b;
    *kept++ = c;
  }
  indices_.resize(size_t(kept - indices_.data()));
}

void FigureBatch::build(const SceneDrawList& list, const CameraView& view, float viewportHeight, bool facingOnly) {
  clear();
  facingOnly_ = facingOnly;
  eye_ = view.eye;
  const Frustum frustum = Frustum::of(view.viewProjection);
  const float focal = std::abs(view.projection[1][1]) * 0.5f * viewportHeight;
  for (const FigureSpan& figure : list.figures) {
    if (!frustum.mayContainSphere(figure.centre, figure.radius)) continue;
    const float w = (view.viewProjection * glm::vec4(figure.centre, 1.0f)).w;
    const float pixelsPerMetre = w > figure.radius ? focal / w : 1e6f;
    const size_t end = std::min(figure.first + figure.count, list.figureParts.size());
    for (size_t i = figure.first; i < end; ++i) {
      const DrawItem& part = list.figureParts[i];
      const DrawItem& drawn = part.minPixels > 0 ? (wide_ = widened(part, part.minPixels / pixelsPerMetre)) : part;
      const float pixels = widest(drawn.model) * pixelsPerMetre;
      if (pixels < kMinPixels) continue;
      add(drawn, isRound(drawn.mesh) ? levelFor(roundRadius(drawn.model) * pixelsPerMetre) : 0, pixels >= kEdgePixels);
    }
    if (figure.shadowRadius * pixelsPerMetre >= kShadowPixels)
      addShadow(figure.feet, figure.shadowRadius, figure.shadowRadius * pixelsPerMetre);
    ++figures_;
  }
}

void FigureBatch::addShadow(const Vec3& feet, float radius, float radiusPixels) {
  // A dark middle, a ring at half strength, nothing at the rim; under 16
  // pixels across a fan of six does (every triangle costs the driver's
  // setup, and a crowd's shadows are mostly that small).
  constexpr float kDarkest = 0.6f;
  const bool fine = radiusPixels >= 16.0f;
  const int slices = fine ? 10 : 6;
  const auto first = uint32_t(shadowVertices_.size());
  const Vec3 up(0, 1, 0), centre = feet + Vec3(0, 0.012f, 0);
  shadowVertices_.push_back({centre, up, packColor({0, 0, 0, kDarkest})});
  const float rings[2][2] = {{0.55f, kDarkest * 0.55f}, {1.0f, 0.0f}};  // share of the radius, alpha
  for (int ring = fine ? 0 : 1; ring < 2; ++ring)
    for (int i = 0; i < slices; ++i) {
      const float a = float(i) * 6.2831853f / float(slices);
      shadowVertices_.push_back({centre + radius * rings[ring][0] * Vec3(std::cos(a), 0, std::sin(a)), up,
                                 packColor({0, 0, 0, rings[ring][1]})});
    }
  const auto at = [&](int ring, int i) { return first + 1 + uint32_t(ring * slices + (i % slices)); };
  for (int i = 0; i < slices; ++i) {
    shadowIndices_.insert(shadowIndices_.end(), {first, at(0, i + 1), at(0, i)});
    if (!fine) continue;
    shadowIndices_.insert(shadowIndices_.end(), {at(0, i), at(0, i + 1), at(1, i + 1), at(0, i), at(1, i + 1), at(1, i)});
  }
}

}  // namespace render
