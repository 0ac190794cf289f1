// A small mission scene for the rifle, the aiming ray and the bullet camera,
// driven on the real frame loop with the Bullet physics world: a rig with its
// scope camera, points, rifle model, muzzle, sounds, line of fire and spawn
// point; a display with the zoom slider and gauge and the hip and scope
// overlays; the bullet's marker and the head-shot sound. Characters and
// civilians are added per test. Templates (the bullet and its effects) come
// from the game's own template folder. Time runs in fixed 1/40 s frames and
// the random numbers are seeded.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/clock/Random.h"
#include "platform/math/Math.h"
#include "platform/scene/Scene.h"
#include "platform/store/ProfileStore.h"

namespace game {
class Player_Controller;
class Raycasting;
}  // namespace game

namespace rifletest {

using nlohmann::json;

// Clip lengths of the rifle model in the fixture: "shoot" outlasts the 1 s
// before the reload, so the rifle stays unready from the shot to the end of
// the reload.
constexpr float kShootClip = 1.2f;
constexpr float kReloadClip = 0.6f;
// Where the rig stands and where its line of fire starts.
inline const platform::Vec3 kRigPosition{0.0f, 1.0f, 0.0f};

json object(const std::string& name, json components = json::array(), json children = json::array());
json placed(json o, const platform::Vec3& position);
// A target or soldier standing at `feet`: a body box and a head sphere on
// children tagged "body" and "head".
json character(const std::string& name, const platform::Vec3& feet);
// A civilian with a "pedestrian" hit box.
json civilian(const std::string& name, const platform::Vec3& feet);
// A scenery box without a tag.
json wall(const std::string& name, const platform::Vec3& centre, const platform::Vec3& size);
// The rig, display, marker and head-shot sound, plus `extra` objects.
json rifleScene(const json& extra = json::array());

class RifleTest : public ::testing::Test {
 public:
  RifleTest();
  ~RifleTest() override;

  // Sets "currentmission" and loads the scene; with firstFrame, runs the
  // first frame so every component has started.
  void load(const json& scene, int mission = 0, bool firstFrame = true);
  void frame() { engine->frame(); }
  void frames(int n) { engine->frames(n); }
  // Whole frames covering this many seconds of real time.
  void seconds(double s);
  // Runs frames until `done` holds (checked after each); returns how many ran,
  // or -1 when `limit` frames passed without it.
  int framesUntil(const std::function<bool()>& done, int limit = 20000);

  platform::Scene& scene() { return *engine->scene(); }
  platform::SceneObject& obj(const std::string& path);
  bool active(const std::string& path) { return obj(path).activeSelf(); }
  template <class T>
  T& get(const std::string& path) {
    T* c = obj(path).getComponent<T>();
    if (!c) throw std::runtime_error("no such component on " + path);
    return *c;
  }
  game::Player_Controller& rifle();
  game::Raycasting& ray();
  float& timeScale() { return engine->time().timeScale; }
  // Turns the rig so its line of fire points at a world point.
  void aimAt(const platform::Vec3& point);
  // The spawned bullet's root, or null.
  platform::SceneObject* bullet();
  // "/Rig/Sounds oneshot shot" lines since the last call.
  std::vector<std::string> sounds();
  // The clip the rifle model plays, or "" when it plays nothing.
  std::string clip();

  std::unique_ptr<platform::ProfileStore> profile = platform::ProfileStore::inMemory();
  platform::Random random{20240607};
  platform::AudioSystem audio;
  std::unique_ptr<platform::Engine> engine;
};

}  // namespace rifletest
