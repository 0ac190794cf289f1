/*
 * Keeps a tree of owned objects and the effective activity of each one. An object is active when
 * its own flag is set, its parent is active and its destruction has not been requested; a root
 * takes the scene's live state in place of a parent's. A change of flag or parent ends in one
 * downward walk that tells the scene which components to activate or deactivate. Destruction is
 * passed on to the scene.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"

namespace platform {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool active) {
  activeSelf_ = active;
  updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : scene_.live());
}

void SceneObject::updateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_ && !destroyRequested_;
  // When the effective value stays the same, nothing below can change either, so the walk stops.
  // Under an inactive parent, setActive(true) sets the flag and ends here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Index loops: hooks may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (now)
      scene_.componentActivated(c);
    else
      scene_.componentDeactivated(c);
    if (activeInHierarchy_ != now) return;  // a hook flipped us back; that call finished the job
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->updateActiveInHierarchy(activeInHierarchy_);
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  // Moving an object under itself or its own descendant would close a loop cut off from every
  // root.
  if (newParent && (newParent == this || newParent->isDescendantOf(*this))) return;
  // Read before the move, since both go through the current parent chain. Scale is not carried
  // over, so a differently scaled parent changes the object's world size.
  const Vec3 worldPos = transform_.position();
  const Quat worldRot = transform_.rotation();
  std::unique_ptr<SceneObject> self = parent_ ? parent_->releaseChild(this) : scene_.releaseRoot(this);
  if (newParent)
    newParent->adoptChild(std::move(self));
  else
    scene_.adoptRoot(std::move(self));
  if (keepWorld) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
  }
  updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : scene_.live());
}

void SceneObject::adoptChild(std::unique_ptr<SceneObject> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
}

// The child must be one of children_. Moving the pointer out before the erase keeps the object
// alive and passes its ownership to the caller.
std::unique_ptr<SceneObject> SceneObject::releaseChild(SceneObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
  std::unique_ptr<SceneObject> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  return out;
}

SceneObject* SceneObject::child(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name && !c->destroyRequested_) return c.get();
  return nullptr;
}

SceneObject* SceneObject::find(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty() && at) {
    // For "Arm/Hand" the first pass looks up Arm and leaves Hand. Empty parts are skipped, so
    // "/Arm//Hand" finds the same object, and an empty path gives this object.
    const size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (!part.empty()) at = at->findChild(part);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(at);
}

std::string SceneObject::path() const {
  std::string p;
  for (const SceneObject* o = this; o; o = o->parent_) p = "/" + o->name_ + p;
  return p;
}

bool SceneObject::isDescendantOf(const SceneObject& other) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

Component* SceneObject::addComponent(const TypeInfo& type) {
  std::unique_ptr<Component> c = type.create();
  // Set before attaching, because attaching to an active object activates the component at once.
  c->type_ = &type;
  Component* raw = c.get();
  attachComponent(std::move(c));
  return raw;
}

void SceneObject::attachComponent(std::unique_ptr<Component> component) {
  component->object_ = this;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  scene_.registerComponent(raw);
  if (activeInHierarchy_) scene_.componentActivated(raw);
}

void SceneObject::destroy() { scene_.requestDestroy(this); }

void SceneObject::destroyAfter(float seconds) { scene_.requestDestroyAfter(this, seconds); }

}  // namespace platform
