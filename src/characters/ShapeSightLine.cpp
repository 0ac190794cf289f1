/*
 * Answers sight-line questions against the drawn solids of a scene. The constructor turns each
 * accepted shape into a Solid: a matrix from world to a unit shape of half-size 0.5, plus an
 * enclosing ball. clearShare rejects solids by that ball first, then moves both ends of the line
 * into unit space, where holds tests the ends and span finds the entry. Shapes moved or switched
 * off after construction are not noticed, so a changed scene needs a new object.
 */
#include "characters/ShapeSightLine.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "characters/CharacterGenericHandler.h"
#include "characters/Ragdoll.h"
#include "characters/RagdollHandler.h"
#include "platform/scene/Scene.h"
#include "platform/view/Figure.h"
#include "platform/view/Shape.h"

namespace game {

using platform::Vec3;

namespace {

// Also keeps the scale matrix invertible, since a zero size would leave toUnit without meaning.
constexpr float kThinnest = 0.02f;  // metres: a plane or a sheet still stops the eye

// Looks up through the parents, so a shape on a limb is recognised by a component on the person's
// root.
bool partOfAPerson(const platform::SceneObject& o) {
  return o.getComponentInParent<CharacterGenericHandler>() || o.getComponentInParent<Ragdoll>() ||
         o.getComponentInParent<RagdollHandler>() || o.getComponentInParent<platform::Figure>();
}

}  // namespace

ShapeSightLine::ShapeSightLine(const platform::Scene& scene, int layerMask) {
  for (const platform::Shape* shape : scene.componentsOfType<platform::Shape>()) {
    const platform::SceneObject& o = shape->object();
    // An alpha under 0.99 counts as see-through; the mask has one bit per layer, so the default of
    // -1 accepts all of them.
    if (!shape->enabled() || shape->color.a < 0.99f || !(layerMask & (1 << o.layer()))) continue;
    if (partOfAPerson(o)) continue;
    const std::string_view kind = shape->drawnKind();
    Vec3 size = glm::max(shape->size, Vec3(kThinnest));
    if (kind == "plane") size.y = kThinnest;
    // Scaling comes first, on the right, so size stretches the unit shape along its own axes
    // before the object places it.
    const platform::Mat4 toWorld = o.transform().localToWorld() * glm::scale(platform::Mat4(1.0f), size);
    Solid s;
    s.toUnit = glm::inverse(toWorld);
    s.centre = Vec3(toWorld[3]);
    // Half the diagonal of the scaled box: sides 2, 1 and 2 give 0.5 * 3 = 1.5.
    s.radius = 0.5f * glm::length(Vec3(glm::length(Vec3(toWorld[0])), glm::length(Vec3(toWorld[1])),
                                       glm::length(Vec3(toWorld[2]))));
    s.form = kind == "sphere" ? Form::Ball : (kind == "box" || kind == "plane") ? Form::Box : Form::Round;
    solids_.push_back(s);
  }
}

bool ShapeSightLine::holds(const Solid& s, const Vec3& p) {
  switch (s.form) {
    // Compares squares, 0.25 being the unit radius 0.5 squared.
    case Form::Ball: return glm::dot(p, p) <= 0.25f;
    case Form::Round: return p.x * p.x + p.z * p.z <= 0.25f && std::abs(p.y) <= 0.5f;
    case Form::Box: return std::abs(p.x) <= 0.5f && std::abs(p.y) <= 0.5f && std::abs(p.z) <= 0.5f;
  }
  return false;
}

bool ShapeSightLine::span(const Solid& s, const Vec3& a, const Vec3& b, float& enter, float& leave) {
  const Vec3 d = b - a;
  enter = 0.0f;
  leave = 1.0f;
  // The slabs of the unit box; a round's top and bottom; a ball alone.
  auto clip = [&](float origin, float delta) {
    // A line parallel to the slab never crosses its faces, so it passes or fails by its origin
    // alone. Otherwise, from -2 to 2, delta is 4 and the slab spans t 0.375 to 0.625.
    if (std::abs(delta) < 1e-9f) return std::abs(origin) <= 0.5f;
    float t0 = (-0.5f - origin) / delta, t1 = (0.5f - origin) / delta;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    return enter <= leave;
  };
  // Where the line is within radius 0.5 of an axis (or the centre).
  auto within = [&](float px, float py, float pz, float dx, float dy, float dz) {
    const float qa = dx * dx + dy * dy + dz * dz, qb = 2.0f * (px * dx + py * dy + pz * dz),
                qc = px * px + py * py + pz * pz - 0.25f;
    // No movement across the axis, as with a vertical line through a round: being within the
    // radius at the start decides it.
    if (qa < 1e-12f) return qc <= 0.0f;
    const float disc = qb * qb - 4.0f * qa * qc;
    if (disc < 0.0f) return false;
    const float root = std::sqrt(disc);
    // Narrows the same interval clip uses, so a round is hit only where its height and its circle
    // overlap within 0 to 1.
    enter = std::max(enter, (-qb - root) / (2.0f * qa));
    leave = std::min(leave, (-qb + root) / (2.0f * qa));
    return enter <= leave;
  };
  switch (s.form) {
    case Form::Box: return clip(a.x, d.x) && clip(a.y, d.y) && clip(a.z, d.z);
    case Form::Ball: return within(a.x, a.y, a.z, d.x, d.y, d.z);
    case Form::Round: return clip(a.y, d.y) && within(a.x, 0.0f, a.z, d.x, 0.0f, d.z);
  }
  return false;
}

float ShapeSightLine::clearShare(const Vec3& from, const Vec3& to) const {
  const Vec3 d = to - from;
  const float length = glm::length(d);
  float first = 1.0f;
  for (const Solid& s : solids_) {
    // Far from the line: no need to look closer.
    const float t = length > 1e-6f ? std::clamp(glm::dot(s.centre - from, d) / (length * length), 0.0f, 1.0f) : 0.0f;
    // Measured from the point of the segment nearest the centre; t is held to 0..1 so the line is
    // not extended past its ends.
    if (glm::length(from + d * t - s.centre) > s.radius) continue;
    const Vec3 a = Vec3(s.toUnit * platform::Vec4(from, 1.0f)), b = Vec3(s.toUnit * platform::Vec4(to, 1.0f));
    if (holds(s, a) || holds(s, b)) continue;
    float enter = 0.0f, leave = 1.0f;
    // The matrix keeps proportions along a line, so a share found in unit space holds in the world
    // without conversion.
    if (span(s, a, b, enter, leave)) first = std::min(first, enter);
  }
  return first;
}

bool ShapeSightLine::inside(const Vec3& point) const {
  // The cheap ball test runs first and saves the matrix product for distant solids.
  for (const Solid& s : solids_)
    if (glm::length(point - s.centre) <= s.radius && holds(s, Vec3(s.toUnit * platform::Vec4(point, 1.0f)))) return true;
  return false;
}

}  // namespace game
