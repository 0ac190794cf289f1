// A small engine with the Bullet world for physics tests: scenes come from JSON
// strings, and a ContactLog component writes every contact and frame phase it
// hears into one shared log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/ComponentDeclaration.h"
#include "platform/scene/Scene.h"

namespace physicstest {

struct Log {
  static std::vector<std::string>& lines() {
    static std::vector<std::string> l;
    return l;
  }
  static std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(lines());
    return out;
  }
};

// Logs "label.collision:Other" / "label.trigger:Other", and with `phases` also
// "label.fixed" and "label.update", so a test sees where contacts fall in a frame.
class ContactLog : public platform::Component {
  SNIPER_COMPONENT(ContactLog)
 public:
  std::string label = "c";
  bool phases = false;
  platform::Contact last;
  int collisions = 0;
  int triggers = 0;
  void fixedUpdate() override {
    if (phases) Log::lines().push_back(label + ".fixed");
  }
  void update() override {
    if (phases) Log::lines().push_back(label + ".update");
  }
  void onCollision(const platform::Contact& c) override {
    ++collisions;
    last = c;
    Log::lines().push_back(label + ".collision:" + c.other->name());
  }
  void onTrigger(const platform::Contact& c) override {
    ++triggers;
    last = c;
    Log::lines().push_back(label + ".trigger:" + c.other->name());
  }
};

std::string fixtureDir();

struct PhysicsTest : ::testing::Test {
  platform::Engine engine{fixtureDir(), platform::SceneList::of({{"Empty", "empty.json"}})};
  void SetUp() override {
    Log::take();
    engine.setPhysicsFactory(platform::makeBulletWorld);
  }
  void load(const std::string& objectsJson) {
    engine.loadSceneFromJson("physics", R"({"objects": [)" + objectsJson + "]}");
  }
  platform::SceneObject* find(const char* path) const { return engine.scene()->find(path); }
  platform::BulletPhysicsWorld& world() const { return *platform::BulletPhysicsWorld::of(*engine.scene()); }
  bool ray(const platform::Vec3& from, const platform::Vec3& dir, platform::RaycastHit& hit, int mask = -1,
           platform::QueryTriggers t = platform::QueryTriggers::Ignore) {
    return engine.scene()->physics().raycast(from, dir, 10000.0f, hit, mask, t);
  }
  // Runs frames of scaled game time.
  void seconds(float s) { engine.frames(static_cast<int>(s / platform::Time::kHeadlessFrame + 0.5f)); }
};

// JSON for a named object with one box collider.
std::string box(const std::string& name, const std::string& position, const std::string& size,
                const std::string& extra = "");

}  // namespace physicstest
