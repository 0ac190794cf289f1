// Turns the console's object words into what they name in the current scene:
//   /Canvas/Pause        the object at that path from the scene root;
//   @Type                the component of that type (the first active one in
//                        scene order when there are several, else the first);
//   @Type.field          what that component's reference field points at;
//   @Type.field[3]       the element 3 of a list of references.
// The answer is an object and, when the words name one, a component. Every
// failure comes back as a message; nothing here throws.
// Depends on the scene core and the type tables only.
#pragma once

#include <string>
#include <string_view>

namespace platform {
class Component;
class FieldInfo;
class Scene;
class SceneObject;
struct TypeInfo;
}  // namespace platform

namespace app {

struct Resolved {
  platform::SceneObject* object = nullptr;
  platform::Component* component = nullptr;  // set when the words name one
  std::string error;                         // set when nothing was found

  bool ok() const { return error.empty(); }
};

// A field together with the component that holds it.
struct ResolvedField {
  platform::Component* component = nullptr;
  const platform::FieldInfo* field = nullptr;
  std::string error;
  bool ok() const { return error.empty(); }
};

class ObjectResolver {
 public:
  explicit ObjectResolver(const platform::Scene* scene) : scene_(scene) {}

  Resolved resolve(std::string_view words) const;

  // The component the words name, or else the first component on the
  // object that has the field.
  static ResolvedField fieldOf(const Resolved& target, std::string_view field);
  // The same for a button operation.
  static platform::Component* componentWithOperation(const Resolved& target, std::string_view operation);
  // The component of type T the words name, or the first one on the object.
  // Null when there is none.
  template <class T>
  static T* widgetOf(const Resolved& target);
  // "Button, Text" for messages.
  static std::string componentNames(const platform::SceneObject& object);

 private:
  Resolved resolvePath(std::string_view path) const;
  Resolved resolveType(std::string_view typeName) const;
  Resolved resolveReference(std::string_view typeName, std::string_view field, int index) const;
  std::string missingPathMessage(std::string_view path) const;

  const platform::Scene* scene_;
};

}  // namespace app

#include "platform/scene/SceneObject.h"

namespace app {

template <class T>
T* ObjectResolver::widgetOf(const Resolved& target) {
  if (!target.ok()) return nullptr;
  if (auto* named = dynamic_cast<T*>(target.component)) return named;
  // A component of another type still names its object.
  return target.object ? target.object->getComponent<T>() : nullptr;
}

}  // namespace app
