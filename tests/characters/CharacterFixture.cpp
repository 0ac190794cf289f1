/*
 * Turns Person records into scene JSON and loads it into the engine under a chosen mission number.
 * The constructor connects the profile and random source and registers the spawnable templates,
 * which has to happen before a scene is loaded. A test then passes people to sceneWith, which adds
 * the shared surroundings and the goals, and load stores the mission and hands the result to the
 * engine. Afterwards the lookups read the live scene, including objects spawned during play.
 */
#include "characters/CharacterFixture.h"

#include "platform/reflect/TypeInfo.h"
#include "support/SceneProbe.h"

namespace chartest {

using nlohmann::json;

namespace {

// "Idle" and "idle" are both needed: the idle state of class 1 plays the first, and the arrival
// rules of missions 15 and 16 play the second.
json clips() {
  json list = json::array();
  for (const char* name : {"Idle", "idle", "talking", "walk", "run", "work", "shoot", "kneel", "rifleidle", "riflewalk",
                           "riflerun"})
    list.push_back({{"name", name}, {"loop", true}});
  return list;
}

// The two handler types read their state and ragdoll from different keys, and the gun is passed on
// for CharacterGenericHandler alone.
json personObject(const Person& p) {
  json handler = {{"type", p.type}};
  if (p.type == "CharacterGenericHandler") {
    handler["characterClass"] = p.characterClass;
    handler["releventState"] = p.state;
    handler["soldierType"] = p.soldierType;
    handler["lookingDirection"] = "/Aim";
    handler["muzzleFlash"] = "/Flash";
    handler["irraleventSounds"] = "/Sounds";
    handler["deathSound"] = "death";
    if (p.ragdoll) handler["thisRagdoll"] = "TestRagdoll";
    if (p.gun) handler["gun"] = "TestGun";
  } else {
    handler["currentState"] = p.state;
    if (p.ragdoll) handler["ralaventRagdoll"] = "TestRagdoll";
  }
  // The handler must stay third, because sceneWith writes the destination into the component at
  // index 2.
  json components = json::array({
      {{"type", "BezierMover"}, {"waypointscontainer", "/Path"}, {"speed", p.speed}, {"enabled", p.moverEnabled}},
      {{"type", "Animation"}, {"clips", clips()}},
      handler,
  });
  json o = {{"name", p.name}, {"position", {p.x, 0, 0}}, {"components", components}};
  return o;
}

}  // namespace

CharacterTest::CharacterTest() {
  // The services hold plain pointers to members of the fixture. The engine is declared after both,
  // so it is destroyed first and does not outlive them.
  engine.services().profile = profile.get();
  engine.services().random = &random;
  engine.templates().add("TestRagdoll", json::parse(R"({"name": "Ragdoll"})"));
  engine.templates().add("TestGun", json::parse(R"({"name": "DroppedGun"})"));
  engine.templates().add("TestBlast", json::parse(R"({"name": "Blast"})"));
}

CharacterTest::~CharacterTest() = default;

json CharacterTest::sceneWith(const std::vector<Person>& people, const json& extra) {
  json objects = json::array({
      {{"name", "Path"},
       {"components", {{{"type", "AIWayPoints"}, {"waypoints", {"/Path/P0", "/Path/P1"}}}}},
       {"children", {{{"name", "P0"}, {"position", {0, 0, 0}}}, {{"name", "P1"}, {"position", {20, 0, 0}}}}}},
      {{"name", "Camera"}, {"tag", "MainCamera"}, {"position", {0, 10, -30}}},
      {{"name", "Aim"}, {"position", {0, 0, 50}}},
      {{"name", "Flash"}, {"active", false}},
      {{"name", "Sounds"}, {"components", {{{"type", "AudioSource"}}}}},
  });
  for (const Person& p : people) {
    objects.push_back(personObject(p));
    if (p.destinationX >= 0.0f) {
      // Has to come before the goal is appended, since back() would then be the goal. A person
      // "Man" with destinationX 4 gets "/ManGoal" at (4, 0, 0), so names must differ within a
      // scene.
      objects.back()["components"][2]["destination"] = "/" + p.name + "Goal";
      objects.push_back({{"name", p.name + "Goal"}, {"position", {p.destinationX, 0, 0}}});
    }
  }
  for (const json& e : extra) objects.push_back(e);
  return {{"objects", objects}};
}

void CharacterTest::load(int mission, const json& scene) {
  // Stored before the load so that the mission number is in place when the scene's components
  // start.
  profile->setInt("currentmission", mission);
  engine.loadSceneFromJson("characters", scene.dump());
}

platform::SceneObject& CharacterTest::obj(const std::string& path) { return testsupport::SceneProbe(engine).obj(path); }

int CharacterTest::countNamed(const std::string& name) const {
  // Counts root objects, not children, and skips those already marked for destruction but still in
  // the list.
  int n = 0;
  for (const auto& root : engine.scene()->roots())
    if (root->name() == name && !root->destroyRequested()) ++n;
  return n;
}

platform::SceneObject* CharacterTest::firstNamed(const std::string& name) const {
  for (const auto& root : engine.scene()->roots())
    if (root->name() == name && !root->destroyRequested()) return root.get();
  return nullptr;
}

}  // namespace chartest
