// A small engine for the character tests: an in-memory profile holding
// "currentmission", a seeded random source, fixed 1/40 s frames, and a
// builder for little mission scenes: a straight walking line from x = 0 to
// x = 20, a main camera, people with their path movers and clips, and the
// ragdoll, gun and blast templates held in memory.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/clock/Random.h"
#include "platform/scene/Scene.h"
#include "platform/store/ProfileStore.h"

namespace chartest {

// One person of a test scene; the builder turns it into scene objects.
struct Person {
  std::string name = "Man";
  std::string type = "CharacterGenericHandler";  // or "DoNotKillCafcs"
  int characterClass = 1;
  std::string state = "walking";
  std::string soldierType;
  float x = 0.0f;             // start on the walking line
  float speed = 1.0f;         // the mover's speed from the scene
  bool moverEnabled = true;   // the mover's switch from the scene
  float destinationX = -1.0f; // < 0: no destination
  bool ragdoll = true;
  bool gun = false;
};

class CharacterTest : public ::testing::Test {
 public:
  CharacterTest();
  ~CharacterTest() override;

  // The scene around the people: path "/Path", camera "/Camera" tagged
  // "MainCamera", a sound source "/Sounds", a muzzle flash "/Flash" (off)
  // and a point "/Aim" for soldiers to face. Extra objects are appended.
  nlohmann::json sceneWith(const std::vector<Person>& people, const nlohmann::json& extra = nlohmann::json::array());
  void load(int mission, const nlohmann::json& scene);
  void load(int mission, const std::vector<Person>& people) { load(mission, sceneWith(people)); }
  void frames(int n) { engine.frames(n); }
  void frame() { engine.frame(); }

  platform::Scene& scene() { return *engine.scene(); }
  platform::SceneObject* find(const std::string& path) { return scene().find(path); }
  platform::SceneObject& obj(const std::string& path);
  template <class T>
  T& get(const std::string& path) {
    T* c = obj(path).getComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
  // Scene objects at the root whose name is given (spawned templates).
  int countNamed(const std::string& name) const;
  platform::SceneObject* firstNamed(const std::string& name) const;

  std::unique_ptr<platform::ProfileStore> profile = platform::ProfileStore::inMemory();
  platform::Random random{7};
  platform::Engine engine{"/nonexistent", platform::SceneList::of({})};
};

}  // namespace chartest
