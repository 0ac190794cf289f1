/*
 * Runs the life of one scene: it keeps the object tree, tells components when to wake, start,
 * update and go, and answers searches by path, name and tag. Objects own their components; all_,
 * updaters_, fixedUpdaters_ and needStart_ hold plain pointers, so a component must leave these
 * lists before its memory goes. Activation calls awake and onEnable and queues the component for
 * runStarts. Destruction is only queued on request, and flushDestroyed carries it out in one
 * place, so the update loops never have the tree cut under them by a request.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/Template.h"

namespace platform {

Scene::Scene(Engine& engine, std::string name, int index)
    : engine_(engine), name_(std::move(name)), index_(index), physics_(engine.makePhysicsWorld(*this)) {}

Scene::~Scene() { teardown(); }

void Scene::teardown() {
  // Every component hears onDisable and onDestroy once, then the tree goes.
  for (Component* c : all_) {
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->onDisable();
    }
  }
  for (Component* c : all_)
    if (c->awoken_) c->onDestroy();
  routines_.stopAll();
  live_ = false;
  all_.clear();
  updaters_.clear();
  fixedUpdaters_.clear();
  needStart_.clear();
  roots_.clear();
  componentGraveyard_.clear();
  graveyard_.clear();
  // The physics world goes last, so it still exists while objects and components are destroyed.
  // Left to the members' own destruction it would go first, since it is declared last.
  physics_.reset();
}

SceneObject* Scene::createObject(std::string name, SceneObject* parent) {
  auto o = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject* raw = o.get();
  if (parent)
    parent->adoptChild(std::move(o));
  else
    adoptRoot(std::move(o));
  // While a builder is at work the object stays asleep; instantiate makes this call itself once
  // the subtree is complete and placed. A root wakes only if the scene is live.
  if (building_ == 0) raw->updateActiveInHierarchy(parent ? parent->activeInHierarchy() : live_);
  return raw;
}

void Scene::adoptRoot(std::unique_ptr<SceneObject> root) {
  root->parent_ = nullptr;
  roots_.push_back(std::move(root));
}

// Hands ownership of a root to the caller. The object must be in roots_, because the search result
// is used directly; flushDestroyed calls this only for objects without a parent.
std::unique_ptr<SceneObject> Scene::releaseRoot(SceneObject* root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [root](const auto& r) { return r.get() == root; });
  std::unique_ptr<SceneObject> out = std::move(*it);
  roots_.erase(it);
  return out;
}

// For "/Canvas/Pause" the first part is "Canvas", and "Pause" is left to SceneObject::find. Roots
// may share a name: when the rest is not found under one, the next is tried. An inactive root is
// not skipped, unlike in the tag and name searches.
SceneObject* Scene::find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& r : roots_) {
    if (r->name() != first || r->destroyRequested()) continue;
    if (slash == std::string_view::npos) return r.get();
    if (SceneObject* o = r->find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

namespace {
// Goes depth first, parent before children, which gives the searches their scene order. A true
// from visit ends the whole walk. With activeOnly, an inactive object cuts off its entire subtree.
template <class Visit>
bool walk(SceneObject* o, bool activeOnly, Visit& visit) {
  if (activeOnly && !o->activeInHierarchy()) return false;
  if (visit(o)) return true;
  for (size_t i = 0; i < o->childCount(); ++i)
    if (walk(o->child(i), activeOnly, visit)) return true;
  return false;
}
}  // namespace

SceneObject* Scene::findWithTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  auto visit = [&](SceneObject* o) {
    if (o->tag() == tag && !o->destroyRequested()) found = o;
    return found != nullptr;
  };
  for (const auto& r : roots_)
    if (walk(r.get(), true, visit)) break;
  return found;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  auto visit = [&](SceneObject* o) {
    if (o->tag() == tag && !o->destroyRequested()) out.push_back(o);
    return false;
  };
  for (const auto& r : roots_) walk(r.get(), true, visit);
  return out;
}

SceneObject* Scene::findByName(std::string_view name) const {
  SceneObject* found = nullptr;
  auto visit = [&](SceneObject* o) {
    if (o->name() == name && !o->destroyRequested()) found = o;
    return found != nullptr;
  };
  for (const auto& r : roots_)
    if (walk(r.get(), true, visit)) break;
  return found;
}

SceneObject* Scene::instantiate(const Template& t, const Vec3& position, const Quat& rotation, SceneObject* parent) {
  SceneBuilder builder(*this, t.source());
  beginBuild();
  SceneObject* o = nullptr;
  try {
    o = builder.buildTemplate(t, parent);
  } catch (...) {
    // building_ must come back down on both ways out, or createObject would leave later objects
    // asleep.
    endBuild();
    throw;
  }
  endBuild();
  // The pose is set before activation, so awake and onEnable already see the final position.
  o->transform().setPosition(position);
  o->transform().setRotation(rotation);
  o->updateActiveInHierarchy(parent ? parent->activeInHierarchy() : live_);
  return o;
}

void Scene::registerComponent(Component* c) {
  all_.push_back(c);
  if (c->type().hasUpdate) updaters_.push_back(c);
  if (c->type().hasFixedUpdate) fixedUpdaters_.push_back(c);
}

void Scene::componentActivated(Component* c) {
  if (c->destroyRequested_) return;
  c->refreshRunnable();
  if (!c->awoken_) {
    c->awoken_ = true;
    c->awake();
  }
  // Tested after awake, which may have disabled the component or its object. enabledCalled_ pairs
  // each onEnable with one onDisable.
  if (c->enabled_ && !c->enabledCalled_ && c->object_->activeInHierarchy()) {
    c->enabledCalled_ = true;
    c->onEnable();
  }
  // queuedForStart_ keeps a component that is switched off and on before its start from entering
  // the list twice.
  if (c->enabled_ && !c->started_ && !c->queuedForStart_) {
    c->queuedForStart_ = true;
    needStart_.push_back(c);
  }
}

void Scene::componentDeactivated(Component* c) {
  c->refreshRunnable();
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->onDisable();
  }
  c->stopAllRoutines();
}

void Scene::goLive() {
  live_ = true;
  for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->updateActiveInHierarchy(true);
}

void Scene::runStarts() {
  // Working from a swapped list lets start() activate other components: they queue in needStart_
  // and wait for the next call.
  starting_.clear();
  starting_.swap(needStart_);
  for (Component* c : starting_) {
    c->queuedForStart_ = false;
    if (c->destroyRequested_ || c->started_) continue;
    if (!c->isActiveAndEnabled()) continue;  // queued again when it comes to life
    c->started_ = true;
    c->refreshRunnable();
    c->start();
  }
}

void Scene::runFixedUpdates() {
  // The count is taken first and the loop goes by index: a component registered meanwhile may move
  // the list's storage, and it gets its first fixedUpdate in the next pass.
  const size_t n = fixedUpdaters_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = fixedUpdaters_[i];
    if (c->runnable_) c->fixedUpdate();
  }
}

void Scene::runUpdates() {
  const size_t n = updaters_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updaters_[i];
    if (c->runnable_) c->update();
  }
}

void Scene::requestDestroy(SceneObject* o) {
  if (o->destroyRequested_) return;
  doomedObjects_.push_back(o);
}

void Scene::requestDestroyAfter(SceneObject* o, float seconds) {
  if (o->destroyRequested_) return;
  const double due = engine_.time().time + static_cast<double>(seconds);
  // A time is already set, and the earlier one wins: with 12.0 due, a request for 10.0 moves it to
  // 10.0 and one for 15.0 changes nothing. The object is not listed a second time.
  if (o->destroyAt_ >= 0.0) {
    o->destroyAt_ = std::min(o->destroyAt_, due);
    return;
  }
  o->destroyAt_ = due;
  timedDestruction_.push_back(o);
}

void Scene::collectTimedDestruction() {
  const double now = engine_.time().time;
  std::erase_if(timedDestruction_, [&](SceneObject* o) {
    if (o->destroyRequested_) return true;
    if (o->destroyAt_ > now) return false;
    requestDestroy(o);
    return true;
  });
}

void Scene::requestDestroy(Component* c) {
  if (c->destroyRequested_) return;
  doomedComponents_.push_back(c);
}

void Scene::collectDoomed(SceneObject* o, std::vector<Component*>& doomed) {
  o->destroyRequested_ = true;
  for (const auto& c : o->components_) {
    c->destroyRequested_ = true;
    c->runnable_ = false;
    doomed.push_back(c.get());
  }
  for (const auto& child : o->children_) collectDoomed(child.get(), doomed);
}

void Scene::flushDestroyed() {
  if (!timedDestruction_.empty()) collectTimedDestruction();
  if (doomedObjects_.empty() && doomedComponents_.empty()) return;
  std::vector<SceneObject*> objects;
  // Both queues are emptied first, so requests made from onDisable or onDestroy below collect for
  // the next flush.
  objects.swap(doomedObjects_);
  std::vector<Component*> components;
  components.swap(doomedComponents_);
  // An object whose ancestor also goes is taken with the ancestor.
  std::erase_if(objects, [&](SceneObject* o) {
    return std::any_of(objects.begin(), objects.end(), [o](SceneObject* a) { return a != o && o->isDescendantOf(*a); });
  });
  // requestDestroy does not mark the object, so it can be queued twice before a flush. Sorting
  // puts equal pointers side by side for unique; a duplicate would be released from the tree
  // twice.
  std::sort(objects.begin(), objects.end());
  objects.erase(std::unique(objects.begin(), objects.end()), objects.end());

  std::vector<Component*> doomed;
  for (SceneObject* o : objects) collectDoomed(o, doomed);
  for (Component* c : components) {
    if (std::find(doomed.begin(), doomed.end(), c) != doomed.end()) continue;
    c->destroyRequested_ = true;
    c->runnable_ = false;
    doomed.push_back(c);
  }
  for (Component* c : doomed) {
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->onDisable();
    }
    c->stopAllRoutines();
  }
  for (Component* c : doomed)
    if (c->awoken_) c->onDestroy();
  auto gone = [](Component* c) { return c->destroyRequested_; };
  std::erase_if(all_, gone);
  std::erase_if(updaters_, gone);
  std::erase_if(fixedUpdaters_, gone);
  std::erase_if(needStart_, gone);
  // Components removed alone leave their objects in place.
  for (Component* c : components) {
    if (c->object_->destroyRequested_) continue;
    auto& list = c->object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it == list.end()) continue;
    componentGraveyard_.push_back(std::move(*it));
    list.erase(it);
  }
  if (!timedDestruction_.empty())
    std::erase_if(timedDestruction_, [](SceneObject* o) { return o->destroyRequested_; });
  // Destroyed objects leave the tree but their memory stays until the scene
  // goes, so a reference that still points at one reads a dead object (its
  // destroyRequested() is true), never freed memory.
  for (SceneObject* o : objects) graveyard_.push_back(o->parent_ ? o->parent_->releaseChild(o) : releaseRoot(o));
}

}  // namespace platform
