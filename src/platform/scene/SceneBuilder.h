// Builds scene objects and components from their JSON description, in two
// passes: first every object and component, then every field, so references
// may point anywhere in the tree. Any error throws LoadError naming the file,
// the object path and the field.
//
// Object: {"name", "tag", "layer", "active", "position", "rotation" (Euler
//          degrees), "scale", "components": [...], "children": [...],
//          "template": NAME, "set": {KEY: {...}}, "repeat": {...}}
// "set" keys: TYPE (a component of the object), PATH/TYPE (of its child at
// that path), PATH/object (the child's own keys: name, tag, layer, active,
// position, rotation, scale). Paths name the children as the template
// wrote them. "repeat" writes a row of copies (see RepeatExpansion.h).
// Component: {"type": TYPE, "enabled": bool, field: value, ...}
// References: "/A/B" from the scene root; inside a template "/" is the
// template's own root and "/Muzzle" its child, while "scene:/A/B" always
// starts from the root of the scene the template is placed in (checked when
// it is placed, since a template alone has no scene around it).
#pragma once

#include <deque>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/reflect/LoadContext.h"

namespace platform {

class Component;
class Scene;
class SceneObject;
class Template;
class TemplateLibrary;

class SceneBuilder : public LoadContext {
 public:
  // What the build is for: a scene (or a spawn), or a template's check in a
  // scratch scene, where references to the surrounding scene cannot be met.
  enum class Purpose { build, checkTemplate };
  SceneBuilder(Scene& scene, std::string source, Purpose purpose = Purpose::build);

  void buildScene(const nlohmann::json& document);
  SceneObject* buildTemplate(const Template& t, SceneObject* parent);

  SceneObject* findObject(std::string_view path) const override;
  const Template* findTemplate(std::string_view name) const override;

 private:
  struct PendingFields {
    Component* component;
    const nlohmann::json* json;
    SceneObject* base;  // root that "/..." paths start from; nullptr for the scene
    std::string source;
    std::string where;
  };
  // `placedName`, when given, names the object instead of the node's own
  // name (a template's root takes the name of its placing).
  SceneObject* createNode(const nlohmann::json& node, SceneObject* parent, SceneObject* base,
                          const std::string& placedName = {});
  SceneObject* createTemplateRoot(const nlohmann::json& node, SceneObject* parent, const std::string& placedName);
  void createComponent(const nlohmann::json& desc, SceneObject& o, SceneObject* base);
  void applyObjectKeys(const nlohmann::json& node, SceneObject& o, const std::string& where);
  void applyOverrides(const nlohmann::json& set, SceneObject& o, SceneObject* base);
  SceneObject* overrideTarget(const std::string& key, SceneObject& o, std::string& typeName) const;
  std::vector<const nlohmann::json*> expandRows(const nlohmann::json& list, const std::string& where);
  void fillFields();
  void fillField(const PendingFields& p, const std::string& key, const nlohmann::json& value);
  [[noreturn]] void failAt(const std::string& where, const std::string& what) const;

  Scene& scene_;
  TemplateLibrary& templates_;
  std::string source_;
  Purpose purpose_;
  std::vector<PendingFields> pending_;
  std::deque<nlohmann::json> copies_;  // rows written with "repeat"; fields point into them
  SceneObject* currentBase_ = nullptr;
  int templateDepth_ = 0;
  std::size_t objectsMade_ = 0;  // repeats of templates multiply past what one file's reading counts
};

}  // namespace platform
