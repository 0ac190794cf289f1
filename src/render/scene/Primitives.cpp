#include "render/scene/Primitives.h"

#include <algorithm>
#include <cmath>

namespace render {

using platform::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;

// A flat face given by its centre, normal and two half-extent axes u, v
// with u x v = normal, cut into nu by nv cells that share their corners.
void addFace(MeshData& m, Vec3 centre, Vec3 normal, Vec3 u, Vec3 v, int nu = 1, int nv = 1) {
  const uint32_t first = uint32_t(m.positions.size());
  for (int j = 0; j <= nv; ++j)
    for (int i = 0; i <= nu; ++i)
      m.addVertex(centre + u * (2.0f * float(i) / float(nu) - 1.0f) + v * (2.0f * float(j) / float(nv) - 1.0f), normal);
  const uint32_t row = uint32_t(nu) + 1;
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      const uint32_t a = first + uint32_t(j) * row + uint32_t(i), b = a + 1, c = b + row, d = a + row;
      m.addTriangle(a, b, c);
      m.addTriangle(a, c, d);
    }
}

// How many cells a face's half-extent axis is cut into: `pieces` along the cut axis, else 1.
int cellsAlong(Vec3 halfExtent, int axis, int pieces) { return halfExtent[axis] != 0.0f ? pieces : 1; }

Vec3 ringPoint(float angle, float radius, float y) { return {std::cos(angle) * radius, y, std::sin(angle) * radius}; }

// A disc cap at height y, facing up (+1) or down (-1).
void addCap(MeshData& m, float y, float radius, float facing, int slices) {
  const Vec3 n(0, facing, 0);
  const uint32_t centre = m.addVertex({0, y, 0}, n);
  const uint32_t first = uint32_t(m.positions.size());
  for (int i = 0; i <= slices; ++i) m.addVertex(ringPoint(2 * kPi * float(i) / float(slices), radius, y), n);
  for (int i = 0; i < slices; ++i) {
    const uint32_t a = first + uint32_t(i), b = a + 1;
    // Ring angle runs from +x towards +z; (a - c) x (b - c) points down, so flip for an upward cap.
    if (facing > 0)
      m.addTriangle(centre, b, a);
    else
      m.addTriangle(centre, a, b);
  }
}

// A surface of revolution around y from a profile of (radius, y, normal radius, normal y) points, bottom to top.
struct ProfilePoint {
  float radius, y, nr, ny;
};

void addRevolution(MeshData& m, const std::vector<ProfilePoint>& profile, int slices) {
  const uint32_t first = uint32_t(m.positions.size());
  const uint32_t columns = uint32_t(slices) + 1;
  for (const ProfilePoint& p : profile) {
    for (int i = 0; i <= slices; ++i) {
      const float a = 2 * kPi * float(i) / float(slices);
      const Vec3 n = glm::normalize(Vec3(std::cos(a) * p.nr, p.ny, std::sin(a) * p.nr) + Vec3(0, 1e-9f, 0));
      m.addVertex(ringPoint(a, p.radius, p.y), n);
    }
  }
  for (uint32_t r = 0; r + 1 < profile.size(); ++r) {
    for (uint32_t i = 0; i < uint32_t(slices); ++i) {
      const uint32_t a = first + r * columns + i, b = a + 1, c = a + columns, d = c + 1;
      // Going up the profile and round from +x to +z, (c - a) x (b - a) points outwards.
      m.addTriangle(a, c, b);
      m.addTriangle(b, c, d);
    }
  }
}

}  // namespace

MeshData Primitives::cube(int axis, int pieces) {
  MeshData m;
  const float h = 0.5f;
  axis = std::clamp(axis, 0, 2);
  pieces = std::max(pieces, 1);
  auto face = [&](Vec3 centre, Vec3 normal, Vec3 u, Vec3 v) {
    addFace(m, centre, normal, u, v, cellsAlong(u, axis, pieces), cellsAlong(v, axis, pieces));
  };
  face({h, 0, 0}, {1, 0, 0}, {0, h, 0}, {0, 0, h});
  face({-h, 0, 0}, {-1, 0, 0}, {0, 0, h}, {0, h, 0});
  face({0, h, 0}, {0, 1, 0}, {0, 0, h}, {h, 0, 0});
  face({0, -h, 0}, {0, -1, 0}, {h, 0, 0}, {0, 0, h});
  face({0, 0, h}, {0, 0, 1}, {h, 0, 0}, {0, h, 0});
  face({0, 0, -h}, {0, 0, -1}, {0, h, 0}, {h, 0, 0});
  return m;
}

MeshData Primitives::sphere(int slices, int stacks) {
  MeshData m;
  std::vector<ProfilePoint> profile;
  for (int s = 0; s <= stacks; ++s) {
    const float phi = -kPi / 2 + kPi * float(s) / float(stacks);
    profile.push_back({0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)});
  }
  addRevolution(m, profile, slices);
  return m;
}

MeshData Primitives::cylinder(int slices) {
  MeshData m;
  addRevolution(m, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}}, slices);
  addCap(m, 0.5f, 0.5f, 1, slices);
  addCap(m, -0.5f, 0.5f, -1, slices);
  return m;
}

MeshData Primitives::capsule(float endRadius, int slices, int stacks) {
  MeshData m;
  const float ry = std::clamp(endRadius, 0.01f, 0.5f);
  // An ellipsoid end of radii 0.5 across and ry along y; its normals are
  // the unit-space gradient, which the renderer's normal matrix straightens.
  auto point = [&](float phi, float centreY) {
    return ProfilePoint{0.5f * std::cos(phi), centreY + ry * std::sin(phi), std::cos(phi) / 0.5f, std::sin(phi) / ry};
  };
  std::vector<ProfilePoint> profile;
  for (int s = 0; s <= stacks; ++s) profile.push_back(point(-kPi / 2 + kPi / 2 * float(s) / float(stacks), -0.5f + ry));
  for (int s = 0; s <= stacks; ++s) profile.push_back(point(kPi / 2 * float(s) / float(stacks), 0.5f - ry));
  addRevolution(m, profile, slices);
  return m;
}

MeshData Primitives::cone(int slices) {
  MeshData m;
  const float slope = std::atan2(0.5f, 1.0f);
  addRevolution(m, {{0.5f, -0.5f, std::cos(slope), std::sin(slope)}, {0.0f, 0.5f, std::cos(slope), std::sin(slope)}},
                slices);
  addCap(m, -0.5f, 0.5f, -1, slices);
  return m;
}

MeshData Primitives::plane(int axis, int pieces) {
  MeshData m;
  const Vec3 u(0, 0, 0.5f), v(0.5f, 0, 0);
  axis = axis == 2 ? 2 : 0;
  pieces = std::max(pieces, 1);
  addFace(m, {0, 0, 0}, {0, 1, 0}, u, v, cellsAlong(u, axis, pieces), cellsAlong(v, axis, pieces));
  return m;
}

MeshData Primitives::quad() {
  MeshData m;
  addFace(m, {0, 0, 0}, {0, 0, -1}, {0, 0.5f, 0}, {0.5f, 0, 0});
  return m;
}

}  // namespace render
