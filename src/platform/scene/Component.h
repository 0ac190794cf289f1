// Base of every behaviour attached to a scene object. The scene calls the
// hooks; a component never calls another component's hooks itself.
//
// Lifecycle, written once here and kept by Scene and Engine:
//   awake      when the object first becomes active in the hierarchy (at load,
//              at activation or at spawn), once;
//   onEnable   right after awake and at every later activation;
//   start      once, at the beginning of the first frame after creation in
//              which the component is active (components created during a
//              frame start on the next frame);
//   fixedUpdate every physics step, update every frame, while active;
//   onCollision / onTrigger from the physics world during its step;
//   onDisable  at deactivation, and before onDestroy;
//   onDestroy  at the end of the frame in which destruction was requested, or
//              when the scene goes.
// Deactivation and destruction end the component's timed routines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/time/Routine.h"

namespace platform {

class SceneObject;
class Scene;
class Engine;
class Transform;
struct TypeInfo;
struct Contact;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;
  const TypeInfo& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool destroyRequested() const { return destroyRequested_; }
  void destroy();  // deferred to the end of the frame

  // Starts a timed routine owned by this component: it runs at once up to its
  // first wait and ends with the component's object.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();
  bool isRunning(RoutineHandle handle) const;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void onCollision(const Contact&) {}
  virtual void onTrigger(const Contact&) {}
  virtual void onDestroy() {}

 private:
  friend class Scene;
  friend class SceneBuilder;
  friend class SceneObject;
  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
  bool destroyRequested_ = false;
  bool queuedForStart_ = false;
  // started, enabled and active: what the frame loop checks, kept up to date
  // at every change so the per-frame test is one byte.
  bool runnable_ = false;
  void refreshRunnable();
  std::vector<RoutineHandle> routines_;
};

}  // namespace platform
