/*
 * Builds the rifle's test scene as JSON and runs it on a real engine. rifleScene joins the rig and
 * the display with a test's own targets; load stores the mission number, hands the scene to the
 * engine and normally runs one frame, after which tests move time on with the frame helpers.
 * Components are wired by scene path or found by tag, so object names, tags and child order here
 * are part of what the game code depends on. The game keeps state in statics, which are reset
 * before the engine is built and again after it is gone.
 */
#include "mission/RifleFixture.h"

#include <cmath>
#include <stdexcept>

#include "mission/Player_Controller.h"
#include "mission/Raycasting.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/audio/AudioEvent.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/SceneList.h"

namespace rifletest {

namespace {
json vec(const platform::Vec3& v) { return json::array({v.x, v.y, v.z}); }

json tagged(json o, const std::string& tag) {
  o["tag"] = tag;
  return o;
}

// The object is part of the scene from the load on but starts inactive, as the muzzle flash and
// the scope overlay must.
json hidden(json o) {
  o["active"] = false;
  return o;
}

// The controller has to stay the rig's first component, because tests edit its fields through
// objects[0], components[0]. The scope point and the bullet's spawn point are not wired here: they
// are found by their tags.
json rig() {
  json controller = {
      {"type", "Player_Controller"},
      {"sniperAnim", "/Rig/Model"},
      {"defaultPoint", "/Rig/DefaultPoint"},
      {"Camera", "/Rig/ScopeCamera"},
      {"zoomedOutCulling", 1},
      {"zoomedInCulling", 3},
      {"scopePanel", "/Canvas/Overlays/Scope"},
      {"noScopePanel", "/Canvas/Overlays/NoScope"},
      {"zoomSlide", "/Canvas/Zoom"},
      {"muzzle", "/Rig/Muzzle"},
      {"scopingSpeed", 2.0},
      {"sniperShoot", "shot"},
      {"sniperReload", "reload"},
      {"gunSounds", "/Rig/Sounds"},
      {"zoomFiller", "/Canvas/Zoom/Gauge"},
  };
  // Only idle loops. The other two clips run once, and the tap timings in the rifle tests are
  // worked out from their lengths.
  json clips = json::array({{{"name", "idle"}, {"length", 1.0}, {"loop", true}},
                            {{"name", "shoot"}, {"length", kShootClip}},
                            {{"name", "reload"}, {"length", kReloadClip}}});
  // The scope point lies 0.6 ahead of the default point, so at a scoping speed of 2 the camera
  // needs 0.3 s to reach it. Renaming a child here means changing the controller's paths above as
  // well.
  json children = json::array({
      tagged(object("ScopeCamera", json::array({{{"type", "Camera"}, {"fieldOfView", 60}}})), "MainCamera"),
      tagged(placed(object("ScopePoint"), {0, 0, 0.6f}), "scopepoint"),
      object("DefaultPoint"),
      object("Model", json::array({{{"type", "Animation"}, {"clips", clips}}})),
      hidden(object("Muzzle")),
      object("Sounds", json::array({{{"type", "AudioSource"}}})),
      object("LineOfFire", json::array({{{"type", "Raycasting"}, {"bullet", "Bullet"}}})),
      tagged(object("SpawnPoint"), "bp"),
  });
  return placed(tagged(object("Rig", json::array({controller}), children), "Player"), kRigPosition);
}

// The child order matters: the bullet camera reaches the hip overlay as child 0 of child 2 of the
// object tagged "canvas". Overlays must stay third and NoScope first inside it.
json display() {
  json zoom = object("Zoom",
                     json::array({{{"type", "Slider"}, {"minValue", 5}, {"maxValue", 30}, {"value", 30}}}),
                     json::array({object("Gauge", json::array({{{"type", "Image"}, {"fillAmount", 0.5}}}))}));
  json overlays = object("Overlays", json::array(), json::array({object("NoScope"), hidden(object("Scope"))}));
  return tagged(object("Canvas", json::array(),
                       json::array({object("Crosshair"), zoom, overlays, tagged(object("Touch"), "touch")})),
                "canvas");
}
}  // namespace

json object(const std::string& name, json components, json children) {
  return json{{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}

json placed(json o, const platform::Vec3& position) {
  o["position"] = vec(position);
  return o;
}

// With the feet at height 0 the body covers 0.5 to 1.5 and the head 1.6 to 1.9, so the two hit
// zones never overlap and a level ray meets one of them at most.
json character(const std::string& name, const platform::Vec3& feet) {
  json body = tagged(placed(object("Body", json::array({{{"type", "BoxCollider"}, {"size", {0.6, 1.0, 0.4}}}})),
                            {0, 1, 0}),
                     "body");
  json head = tagged(
      placed(object("Head", json::array({{{"type", "SphereCollider"}, {"radius", 0.15}}})), {0, 1.75f, 0}), "head");
  return placed(object(name, json::array({{{"type", "CharacterGenericHandler"}, {"characterClass", 1}}}),
                       json::array({body, head})),
                feet);
}

// The single box reaches from the feet to 1.8 up, centred at 0.9, so there is no separate head to
// hit.
json civilian(const std::string& name, const platform::Vec3& feet) {
  json body = tagged(placed(object("Body", json::array({{{"type", "BoxCollider"}, {"size", {0.6, 1.8, 0.4}}}})),
                            {0, 0.9f, 0}),
                     "pedestrian");
  return placed(object(name, json::array({{{"type", "DoNotKillCafcs"}, {"currentState", "idle"}}}),
                       json::array({body})),
                feet);
}

// The size gives full edge lengths around the centre: a depth of 0.5 at z = 10 puts the near face
// at 9.75.
json wall(const std::string& name, const platform::Vec3& centre, const platform::Vec3& size) {
  return placed(object(name, json::array({{{"type", "BoxCollider"}, {"size", vec(size)}}})), centre);
}

// The rig goes first because tests patch its controller by index. Extra objects are added after
// the fixed ones, so they never shift those positions.
json rifleScene(const json& extra) {
  json objects = json::array({rig(), display(), tagged(object("Marker"), "target"),
                              tagged(object("HeadShotSound", json::array({{{"type", "AudioSource"}, {"clip", "headshot"}}})),
                                     "headshot")});
  for (const auto& o : extra) objects.push_back(o);
  return json{{"objects", objects}};
}

RifleTest::RifleTest() {
  platform::StaticRegistry::instance().resetAll();
  // The game's own folder, for its templates; scenes come from JSON here.
  engine = std::make_unique<platform::Engine>(std::string(SNIPER_TEST_FIXTURES) + "/../../scenes",
                                              platform::SceneList::of({{"Rifle", "rifle.json"}}));
  engine->setPhysicsFactory(platform::makeBulletWorld);
  // The services get plain pointers to members of the fixture, so the engine must not outlive
  // them.
  platform::Services& s = engine->services();
  s.profile = profile.get();
  s.random = &random;
  s.audio = &audio;
}

// The engine goes first, while the services it points to still exist. Resetting the statics
// afterwards also wipes whatever its teardown may have written to them.
RifleTest::~RifleTest() {
  engine.reset();
  platform::StaticRegistry::instance().resetAll();
}

// The mission number has to be in the profile before the scene loads, since components read it as
// they start. Without the first frame a test sees the scene before that start.
void RifleTest::load(const json& scene, int mission, bool firstFrame) {
  profile->setInt("currentmission", mission);
  engine->loadSceneFromJson("Rifle", scene.dump(), 0);
  if (firstFrame) frame();
}

// Rounds to the nearest frame instead of cutting off, so 0.075 s gives 3 frames even if the
// division lands slightly below 3.
void RifleTest::seconds(double s) { frames(static_cast<int>(std::lround(s / platform::Time::kHeadlessFrame))); }

// The condition is first checked after one frame, so one that already holds still costs a frame
// and returns 1. Callers compare the result with 0 to tell success from the -1 of a timeout.
int RifleTest::framesUntil(const std::function<bool()>& done, int limit) {
  for (int n = 1; n <= limit; ++n) {
    frame();
    if (done()) return n;
  }
  return -1;
}

// Throws with the path in the message, so a mistyped path ends the test with a clear reason
// instead of a null access.
platform::SceneObject& RifleTest::obj(const std::string& path) {
  platform::SceneObject* o = scene().find(path);
  if (!o) throw std::runtime_error("no object " + path);
  return *o;
}

// Looked up on every call, so after another load it gives the new scene's controller and not a
// stale one.
game::Player_Controller& RifleTest::rifle() { return get<game::Player_Controller>("/Rig"); }
game::Raycasting& RifleTest::ray() { return get<game::Raycasting>("/Rig/LineOfFire"); }

void RifleTest::aimAt(const platform::Vec3& point) { obj("/Rig").transform().lookAt(point); }

// Matches the bullet by name anywhere in the scene, so no other test object may be called
// "Bullet".
platform::SceneObject* RifleTest::bullet() { return scene().findByName("Bullet"); }

// Draining empties the event list, and events of other kinds are dropped with it. Tests call this
// once just to throw away earlier sounds.
std::vector<std::string> RifleTest::sounds() {
  std::vector<std::string> out;
  for (const auto& e : audio.drain()) {
    if (e.what != platform::AudioEvent::What::kOneShot && e.what != platform::AudioEvent::What::kPlay) continue;
    out.push_back(e.source + " " + platform::AudioEvent::name(e.what) + " " + e.clip);
  }
  return out;
}

// Asks whether the model is playing first, so a clip that has ended is not reported as the current
// one.
std::string RifleTest::clip() {
  const auto& model = get<platform::AnimationPlayer>("/Rig/Model");
  return model.isPlaying() ? model.current() : std::string();
}

}  // namespace rifletest
