// A node of the scene tree: name, tag, layer, active flag, transform,
// children and components. Owned by its Scene (roots) or its parent (children).
// Knows nothing of rendering or of any game class.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Transform.h"

namespace platform {

class Component;
class Scene;
struct TypeInfo;

class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Scene& scene() const { return scene_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation runs the components' enable/disable hooks at once; a deactivated
  // object's timed routines end.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  SceneObject* parent() const { return parent_; }
  // Moves this object under newParent (nullptr: a root), keeping its world
  // position and rotation unless keepWorld is false.
  void setParent(SceneObject* newParent, bool keepWorld = true);
  size_t childCount() const { return children_.size(); }
  SceneObject* child(size_t index) const;
  SceneObject* findChild(std::string_view name) const;
  // Path relative to this object: "Child/Grandchild".
  SceneObject* find(std::string_view relativePath) const;
  // Path from the scene root: "/Canvas/Pause".
  std::string path() const;
  bool isDescendantOf(const SceneObject& other) const;

  Component* addComponent(const TypeInfo& type);
  template <class T>
  T* addComponent();
  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInParent() const;  // this object first, then up the ancestors
  template <class T>
  T* getComponentInChildren() const;  // this object first, then descendants depth first
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Deferred: the object and its children go at the end of the frame.
  void destroy();
  // The same, once this much scaled time has passed; the earliest request wins.
  void destroyAfter(float seconds);
  bool destroyRequested() const { return destroyRequested_; }

 private:
  friend class Scene;
  friend class SceneBuilder;
  void updateActiveInHierarchy(bool parentActive);
  void adoptChild(std::unique_ptr<SceneObject> child);
  std::unique_ptr<SceneObject> releaseChild(SceneObject* child);
  void attachComponent(std::unique_ptr<Component> component);

  Scene& scene_;
  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // becomes true when the scene brings the object to life
  bool destroyRequested_ = false;
  double destroyAt_ = -1.0;  // scaled time of a pending timed destruction, or -1
  Transform transform_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform

#include "platform/scene/Component.h"

namespace platform {

template <class T>
T* SceneObject::addComponent() {
  return static_cast<T*>(addComponent(T::staticType()));
}

template <class T>
T* SceneObject::getComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) return t;
  return nullptr;
}

template <class T>
T* SceneObject::getComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* SceneObject::getComponentInChildren() const {
  if (T* t = getComponent<T>()) return t;
  for (const auto& child : children_)
    if (T* t = child->getComponentInChildren<T>()) return t;
  return nullptr;
}

template <class T>
void SceneObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (const auto& child : children_) child->getComponentsInChildren(out, includeInactive);
}

}  // namespace platform
