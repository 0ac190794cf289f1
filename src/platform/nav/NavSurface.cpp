/*
 * Collects the walkable objects in reach, hands them as geometry to the mesh builder and keeps the
 * resulting mesh or the builder's error. start() and mesh() both build on demand, and built_ makes
 * sure that happens once unless Build() is called again. A shared list of enabled surfaces is kept
 * by the enable, disable and destroy paths.
 */
#include "platform/nav/NavSurface.h"

#include <algorithm>
#include <iostream>

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavWalkable.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"

namespace platform {

SNIPER_DEFINE_TYPE(NavSurface, "NavSurface", [](auto& t) {
  t.field("agentRadius", &NavSurface::agentRadius);
  t.field("agentHeight", &NavSurface::agentHeight);
  t.field("agentMaxClimb", &NavSurface::agentMaxClimb);
  t.field("agentMaxSlope", &NavSurface::agentMaxSlope);
  t.field("cellSize", &NavSurface::cellSize);
  t.field("cellHeight", &NavSurface::cellHeight);
  t.field("childrenOnly", &NavSurface::childrenOnly);
  t.operation("Build", &NavSurface::Build);
})

namespace {
std::vector<NavSurface*>& registry() {
  static std::vector<NavSurface*> r;
  return r;
}
}  // namespace

const std::vector<NavSurface*>& NavSurface::enabled() { return registry(); }

// Also covers a surface destroyed without being disabled, so the list never keeps a dangling
// pointer.
NavSurface::~NavSurface() { std::erase(registry(), this); }

void NavSurface::onEnable() {
  if (std::find(registry().begin(), registry().end(), this) == registry().end()) registry().push_back(this);
}

void NavSurface::onDisable() { std::erase(registry(), this); }

void NavSurface::start() {
  if (!built_) Build();
}

void NavSurface::Build() {
  // Set even if the build fails, so mesh() then returns null at once and does not repeat the work
  // on each query.
  built_ = true;
  // The old mesh goes first, so pointers from mesh() do not survive a Build().
  mesh_.reset();
  error_.clear();
  NavGeometry geometry;
  std::vector<NavWalkable*> walkables;
  if (childrenOnly)
    object().getComponentsInChildren(walkables, true);
  else
    walkables = scene().componentsOfType<NavWalkable>(true);
  for (const NavWalkable* w : walkables)
    if (!w->destroyRequested()) w->addTo(geometry);
  NavBuildSettings settings{agentRadius, agentHeight, agentMaxClimb, agentMaxSlope, cellSize, cellHeight};
  NavMeshBuilder builder(settings);
  mesh_ = builder.build(geometry);
  if (!mesh_) {
    error_ = builder.error();
    std::cerr << "navigation surface " << object().path() << ": " << error_ << "\n";
  }
}

const NavMeshData* NavSurface::mesh() {
  if (!built_) Build();
  return mesh_.get();
}

}  // namespace platform
