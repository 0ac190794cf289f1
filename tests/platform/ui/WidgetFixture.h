// Shared by the widget tests: an engine fed scenes from JSON strings and a
// probe component whose operations write what they were called with.
#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"

namespace widgettest {

class WidgetProbe : public platform::Component {
  SNIPER_COMPONENT(WidgetProbe)
 public:
  std::vector<std::string> calls;
  void Hit() { calls.push_back("Hit"); }
  void Take(int n) { calls.push_back("Take " + std::to_string(n)); }
  void Set(float v) { calls.push_back("Set " + std::to_string(v)); }
  void Say(const std::string& s) { calls.push_back("Say " + s); }
};

// A second type with an operation of the same name, to check which one a
// binding without a type picks.
class OtherProbe : public platform::Component {
  SNIPER_COMPONENT(OtherProbe)
 public:
  int hits = 0;
  void Hit() { ++hits; }
};

struct SceneContext : platform::LoadContext {
  platform::Scene* scene = nullptr;
  explicit SceneContext(platform::Scene* s) : scene(s) {}
  platform::SceneObject* findObject(std::string_view p) const override { return scene->find(p); }
  const platform::Template* findTemplate(std::string_view) const override { return nullptr; }
};

inline platform::SceneList oneScene() { return platform::SceneList::of({{"Only", "only.json"}}); }

struct WidgetEngine {
  platform::Engine engine{"/nonexistent", oneScene()};
  void load(const std::string& objectsJson) { engine.loadSceneFromJson("test", R"({"objects": )" + objectsJson + "}"); }
  platform::SceneObject* find(const char* path) const { return engine.scene()->find(path); }
  template <class T>
  T* get(const char* path) const {
    platform::SceneObject* o = find(path);
    return o ? o->getComponent<T>() : nullptr;
  }
};

}  // namespace widgettest
