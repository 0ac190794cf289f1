/*
 * Rebuilds one camera's draw list from the components of a scene, from scratch on each call.
 * collect resets the list, takes fog and sky from the camera or Environment, then appends shapes,
 * figures and effects on the camera's layers, and lastly the lights, which no layer filters.
 * Helpers share nothing but the list they append to, so a figure is recorded as a span of indices
 * into figureParts. Sorting the transparent items has to come last, since shapes and effects both
 * add to them.
 */
#include "render/scene/ScenePainter.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <utility>

#include "platform/scene/Scene.h"
#include "platform/view/Camera.h"
#include "platform/view/Effect.h"
#include "platform/view/Environment.h"
#include "platform/view/Figure.h"
#include "platform/view/Light.h"
#include "platform/view/Shape.h"
#include "platform/view/StaticGeometry.h"
#include "render/scene/EffectBuilder.h"
#include "render/scene/FigureBuilder.h"

namespace render {

using platform::Mat4;
using platform::Vec3;

namespace {

void addShape(const platform::Shape& shape, bool still, SceneDrawList& out) {
  DrawItem item;
  item.mesh = ScenePainter::meshFor(shape.drawnKind());
  Vec3 size = shape.size;
  // A plane has no thickness, so its y size carries no meaning; 1 keeps a zero there from making
  // the matrix singular, which the renderer inverts for normals.
  if (item.mesh == MeshKind::kPlane) size.y = 1;
  // The size sits rightmost, so it stretches the unit solid along its own axes before the object's
  // transform places it.
  item.model = shape.object().transform().localToWorld() * glm::scale(Mat4(1.0f), size);
  item.color = shape.color;
  item.pattern = ScenePainter::patternFor(shape.texture);
  item.castShadows = shape.castShadows && !shape.glow;
  item.unlit = shape.glow;
  item.still = still;
  if (item.mesh == MeshKind::kCapsule) {
    // Round ends: radius half the width, as a share of the height.
    const float width = std::min(std::abs(size.x), std::abs(size.z));
    // A size of 0.5 x 2 x 0.5 gives 0.5 / (2 * 2) = 0.125. The cap of 0.5 is where the two ends
    // meet, and a height near zero takes it without dividing.
    item.endRadius = std::abs(size.y) > 1e-6f ? std::min(0.5f, width / (2 * std::abs(size.y))) : 0.5f;
  }
  (item.color.a < 0.999f ? out.transparent : out.opaque).push_back(item);
}

// The first directional light found becomes the sun and later ones are skipped; with none, the
// default sun left by clear() stays.
void addLights(const platform::Scene& scene, const CameraView& view, SceneDrawList& out) {
  bool sunFound = false;
  std::vector<std::pair<float, PointLightInfo>> points;
  for (const platform::Light* light : scene.componentsOfType<platform::Light>()) {
    const Vec3 color = Vec3(light->color) * light->intensity;
    const platform::Transform& t = light->object().transform();
    if (light->kind == platform::Light::kDirectional) {
      if (sunFound) continue;
      sunFound = true;
      out.sun.direction = glm::normalize(t.forward());
      out.sun.color = color;
      out.sun.shadows = light->shadows;
    } else {
      const float distance = glm::length(t.position() - view.eye);
      // The shader divides by the range, so it is kept above zero.
      points.push_back({distance, {t.position(), color, std::max(light->range, 0.01f)}});
    }
  }
  // Stable, so lights equally far away keep the scene's order when the cut to kMaxPointLights
  // falls between them.
  std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < points.size() && i < SceneDrawList::kMaxPointLights; ++i) out.points.push_back(points[i].second);
}

// Its parts into the figure batch; a marked figure's marker stays about
// kMarkerShare of the view's height tall at any distance and zoom, so it is
// found in the hip view as through the scope.
// A ragdoll's stand-in, laid on its bodies; nothing when one is missing.
void addStandIn(const platform::Figure& figure, SceneDrawList& out) {
  Mat4 frames[platform::Figure::kStandInBodies];
  for (int i = 0; i < platform::Figure::kStandInBodies; ++i) {
    const platform::SceneObject* body = figure.object().find(platform::Figure::kStandInPaths[i]);
    // Nothing has been appended yet, so leaving here cannot strand parts without a span.
    if (!body) return;
    frames[i] = body->transform().localToWorld();
  }
  StandInFrames bodies;
  bodies.pelvis = frames[0];
  bodies.chest = frames[1];
  bodies.head = frames[2];
  for (int side = 0; side < 2; ++side) {
    // The bodies come in left-over pairs after the first three: side 1 reads frames 4, 6 and 8, so
    // the order of kStandInPaths must match these offsets.
    bodies.arm[side] = frames[3 + side];
    bodies.thigh[side] = frames[5 + side];
    bodies.shin[side] = frames[7 + side];
  }
  FigureSpan span;
  span.first = out.figureParts.size();
  FigureBuilder::buildStandIn(bodies, FigureBuilder::lookOf(figure), out.figureParts);
  span.count = out.figureParts.size() - span.first;
  span.centre = Vec3(frames[0][3]);
  span.radius = 1.3f;
  out.figures.push_back(span);
}

void addFigure(const platform::Figure& figure, const CameraView& view, SceneDrawList& out) {
  if (figure.standIn) return addStandIn(figure, out);
  constexpr float kMarkerShare = 0.028f;
  const Mat4 root = figure.object().transform().localToWorld();
  const FigureLook look = FigureBuilder::lookOf(figure);
  FigureSpan span;
  span.first = out.figureParts.size();
  const FigurePose pose = FigureBuilder::poseOf(figure);
  FigureBuilder::build(root, look, pose, out.figureParts);
  // The builder appends, so the growth of figureParts is this figure's share.
  span.count = out.figureParts.size() - span.first;
  // For a height of 1.8 the centre is 0.9 up and the radius 1.35, leaving 0.45 beyond head and
  // feet.
  span.centre = Vec3(root * glm::vec4(0, look.height * 0.5f, 0, 1));
  span.radius = look.height * 0.75f;
  span.feet = Vec3(root[3]);
  if (pose.lying < 0.5f) span.shadowRadius = 0.27f * look.height;
  out.figures.push_back(span);
  if (!look.marked) return;
  // In a perspective view w is the depth ahead of the eye; the floor covers figures beside or
  // behind it.
  const float w = std::max((view.viewProjection * glm::vec4(span.centre, 1.0f)).w, 0.1f);
  // The view is 2 * w / projection[1][1] tall at depth w. With a projection term of 2 and w = 50,
  // that is 50, and the marker 1.4; the limits take over below about 4.3 and beyond about 214.
  const float size = std::clamp(kMarkerShare * 2.0f * w / std::abs(view.projection[1][1]), 0.12f, 6.0f);
  out.opaque.push_back(FigureBuilder::marker(root, look, size));
}

// Measured to the item's origin, not its nearest surface.
float distanceTo(const DrawItem& item, const Vec3& eye) { return glm::length(Vec3(item.model[3]) - eye); }

}  // namespace

// Matching is exact, and an unknown kind becomes a box.
MeshKind ScenePainter::meshFor(std::string_view kind) {
  if (kind == "sphere") return MeshKind::kSphere;
  if (kind == "capsule") return MeshKind::kCapsule;
  if (kind == "cylinder") return MeshKind::kCylinder;
  if (kind == "plane") return MeshKind::kPlane;
  if (kind == "cone") return MeshKind::kCone;
  return MeshKind::kBox;
}

Pattern ScenePainter::patternFor(std::string_view name) {
  static constexpr std::pair<std::string_view, Pattern> kNames[] = {
      {"bricks", Pattern::kBricks}, {"asphalt", Pattern::kAsphalt}, {"road", Pattern::kAsphalt},
      {"grass", Pattern::kGrass},   {"concrete", Pattern::kConcrete}, {"wood", Pattern::kWood},
      {"metal", Pattern::kMetal},   {"windows", Pattern::kWindows},   {"tiles", Pattern::kTiles},
      {"roof", Pattern::kTiles},    {"water", Pattern::kWater},       {"dirt", Pattern::kDirt},
      {"sand", Pattern::kDirt},     {"stripes", Pattern::kStripes},   {"checker", Pattern::kChecker},
  };
  for (const auto& [n, p] : kNames)
    if (n == name) return p;
  return Pattern::kPlain;
}

void ScenePainter::collect(const platform::Scene& scene, const platform::Camera& camera, const CameraView& view,
                           const RenderQuality& quality, SceneDrawList& out) {
  // Must come first: the defaults it restores are what remains wherever the scene supplies no sun
  // or Environment.
  out.clear();
  out.fogColor = camera.clearColor;
  if (const platform::Environment* env = platform::Environment::current(scene)) {
    out.fogColor = env->horizon;
    out.fogDensity = env->fogDensity;
    out.ambientSky = Vec3(env->ambientSky);
    out.ambientGround = Vec3(env->ambientGround);
    out.windowGlow = Vec3(env->windowGlow);
    out.rain = env->rain;
    out.lampLight = env->lampLight;
    out.sky = true;
    out.skyZenith = Vec3(env->zenith);
  }
  std::vector<platform::Shape*> still;
  for (const platform::StaticGeometry* g : scene.componentsOfType<platform::StaticGeometry>())
    g->object().getComponentsInChildren(still, false);
  // Sorted by address for the binary search below; a shape listed twice does not change the
  // answer.
  std::sort(still.begin(), still.end());
  for (const platform::Shape* shape : scene.componentsOfType<platform::Shape>())
    if (camera.drawsLayer(shape->object().layer()))
      addShape(*shape, std::binary_search(still.begin(), still.end(), shape), out);
  for (const platform::Figure* figure : scene.componentsOfType<platform::Figure>())
    if (camera.drawsLayer(figure->object().layer())) addFigure(*figure, view, out);
  for (const platform::Effect* effect : scene.componentsOfType<platform::Effect>())
    if (camera.drawsLayer(effect->object().layer())) EffectBuilder::build(*effect, quality.effectDetail, out.transparent);
  addLights(scene, view, out);
  // The renderer blends these in list order without writing depth, so far ones must precede near
  // ones. Ties keep their order of arrival, shapes before effects.
  std::stable_sort(out.transparent.begin(), out.transparent.end(), [&](const DrawItem& a, const DrawItem& b) {
    return distanceTo(a, view.eye) > distanceTo(b, view.eye);
  });
}

}  // namespace render
