// One loaded scene: the object tree, the lists the frame loop walks, the
// destruction queue, the timed routines and the physics world of the scene.
// Scene knows the lifecycle rules of Component.h and keeps them; it knows
// nothing of any game class.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/time/RoutineScheduler.h"

namespace platform {

class Component;
class Engine;
class PhysicsWorld;
class SceneObject;
class Template;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int index);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }
  int index() const { return index_; }
  bool live() const { return live_; }

  SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  // "/Canvas/Pause" (leading slash optional).
  SceneObject* find(std::string_view path) const;
  SceneObject* findWithTag(std::string_view tag) const;  // first active one in scene order
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;  // active ones
  SceneObject* findByName(std::string_view name) const;  // first active one in scene order
  // Every component of type T in scene order; only active ones unless asked.
  template <class T>
  std::vector<T*> componentsOfType(bool includeInactive = false) const;
  template <class T>
  T* firstOfType(bool includeInactive = false) const;

  // Objects destroyed in this scene so far (kept until the scene goes).
  size_t destroyedCount() const { return graveyard_.size(); }

  // Copies a template into the scene; it comes to life at once (awake,
  // onEnable) and starts on the next frame.
  SceneObject* instantiate(const Template& t, const Vec3& position, const Quat& rotation,
                           SceneObject* parent = nullptr);

  RoutineScheduler& routines() { return routines_; }
  PhysicsWorld& physics() { return *physics_; }

  // Frame phases, called by Engine::frame in its fixed order.
  void runStarts();
  void runFixedUpdates();
  void runUpdates();
  void flushDestroyed();

  // Brings the loaded tree to life: awake and onEnable in scene order.
  void goLive();
  size_t componentCount() const { return all_.size(); }

  // While a builder fills a new subtree, nothing in it comes to life.
  void beginBuild() { ++building_; }
  void endBuild() { --building_; }

 private:
  friend class SceneObject;
  friend class Component;
  void adoptRoot(std::unique_ptr<SceneObject> root);
  std::unique_ptr<SceneObject> releaseRoot(SceneObject* root);
  void registerComponent(Component* c);
  void componentActivated(Component* c);
  void componentDeactivated(Component* c);
  void requestDestroy(SceneObject* o);
  void requestDestroy(Component* c);
  void requestDestroyAfter(SceneObject* o, float seconds);
  void collectTimedDestruction();
  void collectDoomed(SceneObject* o, std::vector<Component*>& doomed);
  void teardown();

  Engine& engine_;
  std::string name_;
  int index_;
  bool live_ = false;
  int building_ = 0;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Component*> all_;
  std::vector<Component*> updaters_;
  std::vector<Component*> fixedUpdaters_;
  std::vector<Component*> needStart_;
  std::vector<Component*> starting_;
  std::vector<SceneObject*> doomedObjects_;
  std::vector<Component*> doomedComponents_;
  std::vector<SceneObject*> timedDestruction_;
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  RoutineScheduler routines_;
  std::unique_ptr<PhysicsWorld> physics_;
};

}  // namespace platform

#include "platform/scene/SceneObject.h"

namespace platform {

template <class T>
std::vector<T*> Scene::componentsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& r : roots_) r->getComponentsInChildren(out, includeInactive);
  if (!includeInactive) {
    std::erase_if(out, [](T* c) { return !c->isActiveAndEnabled(); });
  }
  return out;
}

template <class T>
T* Scene::firstOfType(bool includeInactive) const {
  auto all = componentsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

}  // namespace platform
