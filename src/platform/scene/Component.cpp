/*
 * Implements what a component does for itself: switching on and off, asking for destruction and
 * owning timed routines. Destruction, activation and the running of routines are passed to the
 * scene, so these calls need the component to be attached to an object already.
 */
#include "platform/scene/Component.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace platform {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyRequested_ && object_->activeInHierarchy(); }

void Component::refreshRunnable() {
  runnable_ = started_ && enabled_ && !destroyRequested_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Must follow the change of enabled_, and comes before the early return so the cached flag is
  // right on inactive objects too.
  refreshRunnable();
  if (!object_->activeInHierarchy()) return;
  if (enabled)
    scene().componentActivated(this);
  else if (enabledCalled_) {
    // Cleared before the hook, so a nested call cannot run onDisable twice.
    enabledCalled_ = false;
    onDisable();
  }
}

void Component::destroy() { scene().requestDestroy(this); }

RoutineHandle Component::startRoutine(Routine routine) {
  // A routine needs a live object, as the engine it models refuses otherwise.
  if (!object_->activeInHierarchy() || destroyRequested_) return {};
  RoutineScheduler& s = scene().routines();
  // Drops finished handles, so the list does not grow with every start.
  std::erase_if(routines_, [&s](const RoutineHandle& h) { return !s.running(h); });
  RoutineHandle h = s.start(std::move(routine), this);
  // The routine may have ended before its first wait.
  if (s.running(h)) routines_.push_back(h);
  return h;
}

void Component::stopRoutine(RoutineHandle handle) {
  if (std::find(routines_.begin(), routines_.end(), handle) == routines_.end()) return;
  scene().routines().stop(handle);
}

void Component::stopAllRoutines() {
  RoutineScheduler& s = scene().routines();
  std::vector<RoutineHandle> mine;
  // Emptied first, so the loop walks a private list.
  mine.swap(routines_);
  for (const RoutineHandle& h : mine) s.stop(h);
}

bool Component::isRunning(RoutineHandle handle) const { return scene().routines().running(handle); }

}  // namespace platform
