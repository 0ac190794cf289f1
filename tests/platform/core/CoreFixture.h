// A small engine for core tests: scenes come from JSON strings, the scene
// list names two in-memory scenes, and a Recorder component writes every hook
// it hears into one shared log.
#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/reflect/ComponentDeclaration.h"
#include "platform/scene/Scene.h"

namespace coretest {

struct Log {
  static std::vector<std::string>& lines() {
    static std::vector<std::string> l;
    return l;
  }
  static void add(std::string s) { lines().push_back(std::move(s)); }
  static std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(lines());
    return out;
  }
};

class Recorder : public platform::Component {
  SNIPER_COMPONENT(Recorder)
 public:
  std::string label = "r";
  int number = 0;
  float speed = 0;
  std::string words;
  platform::SceneObject* target = nullptr;
  Recorder* peer = nullptr;
  std::vector<platform::SceneObject*> list;
  void awake() override { Log::add(label + ".awake"); }
  void onEnable() override { Log::add(label + ".enable"); }
  void onDisable() override { Log::add(label + ".disable"); }
  void start() override { Log::add(label + ".start"); }
  void update() override { Log::add(label + ".update"); }
  void fixedUpdate() override { Log::add(label + ".fixed"); }
  void onDestroy() override { Log::add(label + ".destroy"); }
  void Poke() { Log::add(label + ".poke"); }
};

inline platform::SceneList twoScenes() { return platform::SceneList::of({{"First", "x.json"}, {"Second", "y.json"}}); }

}  // namespace coretest
