// The simulation's own fingerprint: a small scene kept for this test alone
// (tests/fixtures/digests/simulation_scene.json) with a box stack, balls and
// a pill rolling off a ramp, a hinged swing with a jointed weight, two
// walkers finding their way round a wall, a stroller on a smooth loop and a
// ray watching it all, played for 6 s. Its stored value moves only when the
// simulation does (physics, navigation, path moving, routines, the frame
// order), never with the game's scenes; the real missions are only checked
// to agree run to run (SimulationDigestTest).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AppTestFolder.h"
#include "platform/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/time/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneDigest.h"
#include "platform/scene/SceneList.h"
#include "support/TestServices.h"

namespace simulationtest {

// Sends the walkers to their goals, kicks a ball after 1 s, turns the first
// walker round after 2.5 s, and sweeps the eye round 3 degrees a physics
// step, writing down what its ray meets whenever that changes.
class SimulationDirector : public platform::Component {
  SNIPER_COMPONENT(SimulationDirector)
 public:
  std::vector<platform::SceneObject*> walkers;
  std::vector<platform::SceneObject*> goals;
  platform::SceneObject* kicked = nullptr;
  platform::SceneObject* eye = nullptr;
  std::ostringstream trace;

  void start() override {
    for (size_t i = 0; i < walkers.size() && i < goals.size(); ++i)
      walkers[i]->getComponent<platform::NavAgent>()->setDestination(goals[i]->transform().position());
    startRoutine(script());
  }
  void fixedUpdate() override {
    yaw_ += 3.0f;
    eye->transform().setLocalEulerAngles({3.0f, yaw_, 0.0f});
    platform::RaycastHit hit;
    const bool any = scene().physics().raycast(eye->transform().position(), eye->transform().forward(), 100.0f, hit);
    const std::string seen = any && hit.object ? hit.object->path() : "nothing";
    if (seen == seen_) return;
    seen_ = seen;
    trace << engine().time().time << " " << seen << "\n";
  }

 private:
  platform::Routine script() {
    co_await platform::Wait(1.0f);
    kicked->getComponent<platform::Rigidbody>()->addImpulse({2.0f, 1.0f, 0.5f});
    trace << engine().time().time << " kick\n";
    co_await platform::Wait(1.5f);
    walkers[0]->getComponent<platform::NavAgent>()->setDestination(goals[1]->transform().position());
    trace << engine().time().time << " turn\n";
  }
  std::string seen_;
  float yaw_ = 0.0f;
};

SNIPER_DEFINE_TYPE(SimulationDirector, "SimulationDirector", [](auto& t) {
  t.field("walkers", &SimulationDirector::walkers);
  t.field("goals", &SimulationDirector::goals);
  t.field("kicked", &SimulationDirector::kicked);
  t.field("eye", &SimulationDirector::eye);
})

namespace {

const std::string kFixtures = std::string(SNIPER_TEST_FIXTURES) + "/digests/";
constexpr int kFrames = 240;       // 6 s of 1/40 s frames
constexpr int kCheckpoints = 3;    // the scene is folded in every 80 frames

struct Played {
  std::string digest;
  std::string trace;
  platform::Vec3 box4, ball2, pill, weight, walker1, walker2, stroller;
};

platform::Vec3 at(platform::Engine& e, const char* path) { return e.scene()->find(path)->transform().position(); }

Played play() {
  platform::Engine engine{kFixtures, platform::SceneList::of({{"Simulation", "simulation_scene.json"}})};
  testsupport::TestServices services;
  services.attach(engine);
  engine.setPhysicsFactory(platform::makeBulletWorld);
  engine.loadSceneNow(0);
  if (!engine.fatalError().empty()) ADD_FAILURE() << engine.fatalError();
  platform::SceneDigest digest;
  for (int i = 0; i < kCheckpoints; ++i) {
    engine.frames(kFrames / kCheckpoints);
    digest.addScene(*engine.scene());
  }
  auto* director = engine.scene()->firstOfType<SimulationDirector>();
  Played r;
  r.trace = director->trace.str();
  digest.addText(r.trace);
  r.digest = digest.hex();
  r.box4 = at(engine, "/Stack/Box4");
  r.ball2 = at(engine, "/Balls/Ball2");
  r.pill = at(engine, "/Balls/Pill");
  r.weight = at(engine, "/Swing/Arm/Weight");
  r.walker1 = at(engine, "/Walker1");
  r.walker2 = at(engine, "/Walker2");
  r.stroller = at(engine, "/Stroller");
  return r;
}

TEST(SimulationSceneDigest, MatchesTheStoredValueAndTwoRunsAgree) {
  const Played first = play();
  // The scene does what it is for: a digest of a scene where nothing moves
  // would change with nothing.
  EXPECT_LT(first.box4.y, 2.6f) << "the top box fell onto the stack";
  EXPECT_LT(first.ball2.y, 1.0f) << "the ball rolled down the ramp";
  EXPECT_GT(first.ball2.y, 0.0f) << "and stayed on the ground";
  EXPECT_LT(first.pill.y, 1.0f);
  EXPECT_GT(glm::length(first.weight - platform::Vec3(2.1f, 4.0f, -10.0f)), 0.3f) << "the swing swung";
  EXPECT_LT(glm::length(first.walker2 - platform::Vec3(-4, 0, 8)), 0.6f) << "walker 2 went round the wall";
  EXPECT_LT(glm::length(first.walker1 - platform::Vec3(-4, 0, 8)), 3.0f) << "walker 1 turned towards goal 2";
  EXPECT_GT(glm::length(first.stroller - platform::Vec3(10, 0, 8)), 1.0f);
  EXPECT_NE(first.trace.find("kick"), std::string::npos);
  EXPECT_NE(first.trace.find("/Walker"), std::string::npos) << "the eye saw a walker pass:\n" << first.trace;

  EXPECT_EQ(play().digest, first.digest) << "two runs differ: something reads outside the fixed inputs";

  const std::string file = kFixtures + "simulation_scene.txt";
  if (const char* update = std::getenv("SNIPER_UPDATE_REFERENCES"); update && std::string(update) == "1") {
    std::ofstream(file) << first.digest << "\n";
    return;
  }
  std::string stored = apptest::readFile(file);
  while (!stored.empty() && (stored.back() == '\n' || stored.back() == ' ')) stored.pop_back();
  EXPECT_EQ(first.digest, stored)
      << "the simulation no longer runs as it did (" << file
      << "). The scene is this test's own, so only a change of the physics, navigation, movers, routines or the "
         "frame order moves it. If that is the change's purpose, refresh it with\n  SNIPER_UPDATE_REFERENCES=1 "
         "build/ci/tests/sniper_tests --gtest_filter='SimulationSceneDigest*'\nand say why in the commit.";
}

}  // namespace
}  // namespace simulationtest
