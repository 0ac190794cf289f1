// The bullet camera: the time-scale chain of a flight frame by frame, the
// views switched during flight and impact, the kinds of impact and what each
// damages, homing on a walking target, the marker, and the colour schemes.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/CharacterGenericHandler.h"
#include "mission/Action_Bullet.h"
#include "platform/ui/Text.h"
#include "mission/Player_Controller.h"
#include "mission/Raycasting.h"
#include "mission/RifleFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/view/Effect.h"
#include "platform/view/Shape.h"

namespace rifletest {
namespace {

using game::Action_Bullet;
using game::CharacterGenericHandler;
using game::Player_Controller;
using game::Raycasting;
using platform::Vec3;


constexpr float kFrame = platform::Time::kHeadlessFrame;
// The guard stands 30 ahead: far enough for the flight to reach half speed.
const Vec3 kGuardFeet{0, 0, 30};
const Vec3 kHitPoint{0, 1, 29.8f};  // the front of its body box

class BulletCameraTest : public RifleTest {
 public:
  // Loads the scene and releases a bullet-camera shot at the guard's body
  // (or wherever `aim` says); the bullet is spawned by the end of the frame.
  // `before` goes into the scene ahead of the guard, so its colliders are
  // registered first.
  void release(const json& extra = json::array(), const Vec3* aim = nullptr, const json& before = json::array()) {
    json objects = before;
    objects.push_back(character("Guard", kGuardFeet));
    for (const auto& o : extra) objects.push_back(o);
    load(rifleScene(objects), 5);
    sounds();
    if (aim) {
      aimAt(*aim);
      frame();
    }
    Player_Controller::shootNow = true;
    frame();
    ASSERT_NE(bullet(), nullptr);
    round = bullet()->find("Round");
    shot = round->getComponent<Action_Bullet>();
  }
  CharacterGenericHandler& guard() { return get<CharacterGenericHandler>("/Guard"); }
  int rootsNamed(const std::string& name) {
    int n = 0;
    for (const auto& r : scene().roots()) n += r->name() == name && !r->destroyRequested();
    return n;
  }

  platform::SceneObject* round = nullptr;
  Action_Bullet* shot = nullptr;
};

// A box on the bullet's way from the muzzle to the guard, below the line of
// fire so the aiming ray passes over it.
json inTheWay(const std::string& tag, bool onABystander) {
  json box = placed(object("InTheWay", json::array({{{"type", "BoxCollider"}, {"size", {0.5, 0.12, 4.0}}}})),
                    {0, 0.634f, 2.5f});
  if (!tag.empty()) box["tag"] = tag;
  if (!onABystander) return box;
  return object("Bystander", json::array({{{"type", "CharacterGenericHandler"}, {"characterClass", 1}}}),
                json::array({box}));
}

TEST_F(BulletCameraTest, TimeRunsAtAlmostNothingEasesToAHalfDropsToATwentiethNearTheTargetAndIsHalfAtImpact) {
  release();
  struct Sample {
    float scale;
    float distance;
    bool impacted;
    bool alive;
  };
  std::vector<Sample> s;
  double impactAt = -1, impactAtReal = -1;
  while (bullet() && s.size() < 2000) {
    frame();
    s.push_back({timeScale(), shot ? shot->currentDistance() : 0.0f, bullet() && shot->impacted(), bullet() != nullptr});
    if (impactAt < 0 && s.back().impacted) {
      impactAt = engine->time().time;
      impactAtReal = engine->time().unscaledTime;
    }
    if (!bullet()) shot = nullptr;
  }
  ASSERT_FALSE(bullet()) << "the flight ends";
  ASSERT_GT(impactAt, 0);

  EXPECT_FLOAT_EQ(s.front().scale, 0.0005f) << "launched at almost nothing";
  size_t i = 0;
  // Far: each ease step that comes due adds twice the frame's scaled time,
  // so the scale grows by whole steps of a twentieth of itself, up to a half.
  float last = s.front().scale;
  for (; i < s.size() && s[i].distance >= 5.0f; ++i) {
    const float step = 2.0f * kFrame * last;
    const float steps = (s[i].scale - last) / step;
    if (s[i].scale < 0.5f) {
      EXPECT_NEAR(steps, std::round(steps), 0.01f) << "frame " << i;
    }
    EXPECT_GE(steps, 0.0f) << "frame " << i;
    EXPECT_LE(s[i].scale, 0.5f) << "frame " << i;
    last = s[i].scale;
  }
  EXPECT_FLOAT_EQ(last, 0.5f);
  // Near: a twentieth until the impact.
  size_t nearFrames = 0;
  for (; i < s.size() && !s[i].impacted; ++i, ++nearFrames) EXPECT_FLOAT_EQ(s[i].scale, 0.05f) << "frame " << i;
  EXPECT_GT(nearFrames, 40u);
  // Impact: a half, plus the small drift of each frame.
  size_t viewFrames = 0;
  for (; i < s.size() && s[i].alive; ++i, ++viewFrames)
    EXPECT_FLOAT_EQ(s[i].scale, 0.5f + 0.00001f) << "frame " << i;
  ASSERT_EQ(i + 1, s.size());
  EXPECT_FLOAT_EQ(s.back().scale, 1.0f) << "back to normal speed";
  EXPECT_NEAR(engine->time().time - impactAt, 1.5, 0.5 * kFrame + 1e-4) << "1.5 s of game time";
  EXPECT_NEAR(engine->time().unscaledTime - impactAtReal, 3.0, kFrame + 1e-4) << "about 3 s of real time";
}

TEST_F(BulletCameraTest, ThePlayersViewMakesWayForTheChaseCameraAndComesBackAfterTheImpactView) {
  release();
  struct Phase {
    const char* name;
    bool playerCamera, display, touch, chase, impactCamera, mesh;
  };
  auto expect = [&](const Phase& p) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(active("/Rig/ScopeCamera"), p.playerCamera);
    EXPECT_EQ(active("/Canvas"), p.display);
    EXPECT_EQ(active("/Canvas/Touch"), p.touch);
    if (!bullet()) return;
    EXPECT_EQ(active("/Bullet/Round/ChaseCamera"), p.chase);
    EXPECT_EQ(active("/Bullet/Round/ImpactCamera"), p.impactCamera);
    EXPECT_EQ(active("/Bullet/Round/Mesh"), p.mesh);
  };
  frame();
  expect({"flight", false, false, false, true, false, true});
  EXPECT_EQ(sounds(), std::vector<std::string>{"/Bullet/Round play bulletflight"});
  ASSERT_GT(framesUntil([&] { return shot->impacted(); }), 0);
  expect({"impact view", true, true, true, false, true, false});
  EXPECT_TRUE(Action_Bullet::trueHit);
  EXPECT_EQ(Action_Bullet::hitObject, &obj("/Guard/Body")) << "the collider meets the body before the marker is near";
  EXPECT_EQ(rootsNamed("BulletImpact"), 1);
  EXPECT_EQ(rootsNamed("BloodSpray"), 2);
  EXPECT_EQ(obj("/BulletImpact").transform().position(), obj("/Guard/Body").transform().position());
  EXPECT_EQ(round->getComponent<platform::Rigidbody>(), nullptr) << "the rigid body goes at the first impact";
  EXPECT_FALSE(round->getComponent<platform::BoxCollider>()->enabled());
  ASSERT_GT(framesUntil([&] { return bullet() == nullptr; }), 0);
  expect({"after", true, true, true, false, false, false});
  EXPECT_TRUE(active("/Canvas/Overlays/NoScope"));
  // A collision leaves the marker on the character, for the next shot to take back.
  platform::SceneObject& marker = obj("/Guard/Marker");
  EXPECT_NEAR(glm::length(marker.transform().position() - kHitPoint), 0.0f, 1e-3f);
}

TEST_F(BulletCameraTest, OnlyTheFirstImpactCountsAndOnlyAHeadCollisionIsAHeadShot) {
  const Vec3 head = kGuardFeet + Vec3(0, 1.75f, 0);
  // A wall just behind the guard's head, registered before the guard: the
  // collider reaches into both in one physics step.
  const json wallBehind = json::array({wall("WallBehind", kGuardFeet + Vec3(0, 1.75f, 0.5f), {3, 3, 0.3f})});
  struct Case {
    const char* what;
    const char* tag;   // of the box in the way; nullptr: nothing in the way
    bool bystander;    // the box belongs to another character
    bool atHead;       // the shot is aimed at the guard's head
    bool hitBoxesOff;  // the guard's hit boxes go after the shot: only the marker is left
    bool wall;         // the wall behind the head
    float guardHealth, bystanderHealth;
    bool headShot;
    const char* hitObject;
  } cases[] = {
      {"the body struck", nullptr, false, false, false, false, 0, 100, false, "/Guard/Body"},
      {"the head struck", nullptr, false, true, false, false, 0, 100, true, "/Guard/Head"},
      {"the head before the wall behind it", nullptr, false, true, false, true, 0, 100, true, "/Guard/Head"},
      {"closeness to the marker", nullptr, false, false, true, false, 0, 100, false, "/Guard"},
      {"closeness, aimed at the head", nullptr, false, true, true, false, 0, 100, false, "/Guard"},
      {"a head in the way", "head", true, false, false, false, 100, 0, true, "/Bystander/InTheWay"},
      {"a body in the way", "body", true, false, false, false, 100, 0, false, "/Bystander/InTheWay"},
      {"scenery in the way", "", false, false, false, false, 100, 100, false, "/InTheWay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A bystander in the way, or one well off the line beside what is there.
    json extra = json::array();
    if (c.bystander) {
      extra.push_back(inTheWay(c.tag, true));
    } else {
      extra.push_back(character("Bystander", {20, 0, 0}));
      if (c.tag) extra.push_back(inTheWay(c.tag, false));
    }
    release(extra, c.atHead ? &head : nullptr, c.wall ? wallBehind : json::array());
    if (c.hitBoxesOff) {
      obj("/Guard/Body").getComponent<platform::BoxCollider>()->setEnabled(false);
      obj("/Guard/Head").getComponent<platform::SphereCollider>()->setEnabled(false);
    }
    ASSERT_GT(framesUntil([&] { return shot->impacted(); }), 0);
    EXPECT_FLOAT_EQ(guard().health, c.guardHealth);
    EXPECT_FLOAT_EQ(get<CharacterGenericHandler>("/Bystander").health, c.bystanderHealth);
    EXPECT_EQ(Raycasting::headShot, c.headShot);
    EXPECT_EQ(Action_Bullet::hitObject, &obj(c.hitObject));
    const std::vector<std::string> heard = sounds();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "/HeadShotSound play headshot"), c.headShot ? 1 : 0);
    EXPECT_EQ(rootsNamed("BloodSpray"), 2) << "one impact's effects, wherever it struck";
    EXPECT_EQ(rootsNamed("BulletImpact"), 1);
    // The impact view runs its course whatever was struck.
    ASSERT_GT(framesUntil([&] { return bullet() == nullptr; }), 0);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(guard().health, c.guardHealth) << "no second impact";
  }
}

// The physics steps see the bullet a unit apart: its collider reaches far
// enough ahead that one of them finds it in what it flies at before the
// bullet is within the closeness distance of the marker.
TEST_F(BulletCameraTest, TheCollidersReachCoversTheTravelBetweenTwoPhysicsSteps) {
  release();
  const auto* box = round->getComponent<platform::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_GE(box->center.z + box->size.z / 2, Action_Bullet::kColliderReach) << "ahead of the bullet";
  EXPECT_LE(box->center.z - box->size.z / 2, 0.0f) << "and from behind it";
  EXPECT_NEAR(box->center.x, 0.0f, 1e-6f);
  EXPECT_NEAR(box->center.y, 0.0f, 1e-6f);
}

// A click, Space or controller A (the key "skip") takes the bullet to the
// last 5 units of its approach, from where the close approach and the
// impact run as ever; something in the way still stops it; the profile can
// turn it off.
TEST_F(BulletCameraTest, TheSkipTakesTheBulletToTheLastFiveUnitsOfItsApproach) {
  // Below the line of fire, on the bullet's way half way to the guard.
  const json wayBlocked = json::array({placed(object("Crate", json::array({{{"type", "BoxCollider"},
                                                                             {"size", {0.5, 0.12, 0.5}}}})),
                                              {0, 0.8013f, 15})});
  struct Case {
    const char* what;
    bool allowed;
    bool blocked;
    float distanceAfter;  // from the marker, just after the skip
    float guardHealth;
    const char* hitObject;
  } cases[] = {
      {"a skip", true, false, 5.0f, 0, "/Guard/Body"},
      {"a skip turned off", false, false, -1, 0, "/Guard/Body"},
      {"a skip with a crate in the way", true, true, 29.8f - 15.0f + 0.25f + 1.35f, 100, "/Crate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    profile->setInt(Action_Bullet::kSkipPref, c.allowed ? 1 : 0);
    release(c.blocked ? wayBlocked : json::array());
    frames(2);  // the distance is measured as a frame begins
    const float before = shot->currentDistance();
    ASSERT_GT(before, 20.0f);
    EXPECT_EQ(active("/Bullet/Round/Overlay/SkipHint"), c.allowed) << "the hint says what a click does";
    engine->input().pressKey(Action_Bullet::kSkipKey);
    frame();
    const float after = shot->currentDistance();
    if (c.distanceAfter < 0) {
      EXPECT_NEAR(after, before, 0.01f) << "the flight goes on as it was";
    } else {
      EXPECT_NEAR(after, c.distanceAfter, 0.02f);
      EXPECT_EQ(active("/Bullet/Round/Overlay/SkipHint"), after > Action_Bullet::kNearDistance);
    }
    const int frames = framesUntil([&] { return shot->impacted(); }, 4000);
    ASSERT_GT(frames, 0);
    if (c.allowed && !c.blocked) {
      EXPECT_FLOAT_EQ(timeScale(), 0.5f) << "the impact view at half speed";
      EXPECT_GT(frames, 40) << "the slow close approach is still flown";
      EXPECT_LT(frames, 100);
    }
    EXPECT_FLOAT_EQ(guard().health, c.guardHealth);
    EXPECT_EQ(Action_Bullet::hitObject, &obj(c.hitObject));
    EXPECT_FALSE(active("/Bullet/Round/Overlay")) << "the display and its pause are back";
  }
}

// The skip hint names what the player holds: a tap after a finger, the
// click, key and button otherwise, switching as the hand does mid-flight.
TEST_F(BulletCameraTest, TheSkipHintSaysTapOnATouchScreen) {
  release(json::array());
  frames(2);
  ASSERT_TRUE(active("/Bullet/Round/Overlay/SkipHint"));
  const auto words = [&] { return obj("/Bullet/Round/Overlay/SkipHint/Label").getComponent<platform::Text>()->text; };
  for (const bool touch : {false, true, false}) {
    SCOPED_TRACE(touch ? "a finger last" : "a mouse last");
    engine->input().setUsingTouch(touch);
    frame();
    EXPECT_EQ(words().find("Tap") != std::string::npos, touch) << words();
    EXPECT_EQ(words().find("Click") != std::string::npos, !touch) << words();
    EXPECT_NE(words().find("skip to the target"), std::string::npos);
  }
}

// The pause, the settings and the end screens stop time at 0; the bullet
// waits with them in the far flight, in the close approach and in the
// impact view, and takes its own time scale again once time runs.
TEST_F(BulletCameraTest, TheBulletWaitsWhileTheGameStandsStill) {
  release();
  const auto standStill = [&](const char* when) {
    SCOPED_TRACE(when);
    const Vec3 at = round->transform().position();
    timeScale() = 0.0f;
    frames(80);
    EXPECT_FLOAT_EQ(timeScale(), 0.0f) << "the game stays paused";
    EXPECT_EQ(round->transform().position(), at);
    ASSERT_NE(bullet(), nullptr);
    timeScale() = 1.0f;  // resumed
  };
  frames(20);
  standStill("far");
  ASSERT_GT(framesUntil([&] { return shot->currentDistance() < 4.0f; }, 4000), 0);
  standStill("close");
  frame();
  EXPECT_FLOAT_EQ(timeScale(), 0.05f) << "the close approach's slow time again";
  ASSERT_GT(framesUntil([&] { return shot->impacted(); }, 4000), 0);
  frames(5);
  standStill("in the impact view");
  EXPECT_FLOAT_EQ(guard().health, 0.0f);
  const int frames = framesUntil([&] { return bullet() == nullptr; }, 4000);
  EXPECT_GT(frames, 100) << "the impact view runs its course after the pause";
}

TEST_F(BulletCameraTest, TheBulletHomesOnTheMarkerOfAWalkingTarget) {
  release();
  frame();  // the bullet's first frame fixes the marker to the hit point
  platform::SceneObject& marker = obj("/Guard/Marker");
  const Vec3 offset = marker.transform().position() - obj("/Guard").transform().position();
  int frames = 0;
  while (!shot->impacted() && frames++ < 2000) {
    // Walks sideways at 2 units per second of game time.
    obj("/Guard").transform().translate({2.0f * engine->time().deltaTime, 0, 0});
    frame();
    if (frames % 50 == 0 && !shot->impacted()) {
      const Vec3 toMarker = glm::normalize(marker.transform().position() - round->transform().position());
      EXPECT_GT(glm::dot(round->transform().forward(), toMarker), 0.999f) << "frame " << frames;
    }
  }
  ASSERT_TRUE(shot->impacted());
  EXPECT_GT(obj("/Guard").transform().position().x, 1.0f) << "the target has walked a good way";
  EXPECT_NEAR(glm::length(marker.transform().position() - obj("/Guard").transform().position() - offset), 0.0f,
              1e-3f);
  EXPECT_FLOAT_EQ(guard().health, 0.0f);
}

TEST_F(BulletCameraTest, AMarkerLeftOnADeadCharacterIsTakenBack) {
  json dead = object("DeadGuard", json::array(), json::array({object("Marker")}));
  dead["active"] = false;
  dead["children"][0]["tag"] = "target";
  json layout = rifleScene(json::array({character("Guard", kGuardFeet), dead}));
  layout["objects"].erase(2);  // only the marker on the dead character
  load(layout, 5);
  Player_Controller::shootNow = true;
  frame();
  frame();
  platform::SceneObject* marker = scene().find("/Guard/Marker");
  ASSERT_NE(marker, nullptr);
  EXPECT_NEAR(glm::length(marker->transform().position() - kHitPoint), 0.0f, 1e-3f);
  ASSERT_GT(framesUntil([&] { return Action_Bullet::trueHit; }), 0);
  EXPECT_FLOAT_EQ(guard().health, 0.0f);
}

TEST_F(BulletCameraTest, TheThreeColourSchemesComeEquallyOften) {
  load(rifleScene(), 5);
  const platform::Template* t = engine->templates().find("Bullet");
  ASSERT_NE(t, nullptr);
  std::map<int, int> counts;
  const Action_Bullet defaults;
  for (int n = 0; n < 3000; ++n) {
    platform::SceneObject* b = scene().instantiate(*t, {0, 50, 0}, {1, 0, 0, 0});
    frame();
    auto* bulletShot = b->find("Round")->getComponent<Action_Bullet>();
    const int scheme = bulletShot->colourScheme();
    ++counts[scheme];
    const platform::Vec4 body[] = {defaults.orange, defaults.blue, defaults.red};
    const platform::Vec4 trail[] = {defaults.tOrange, defaults.tblue, defaults.tRed};
    ASSERT_TRUE(scheme >= 1 && scheme <= 3);
    ASSERT_EQ(b->find("Round/Mesh/Tip")->getComponent<platform::Shape>()->color, body[scheme - 1]) << "the painted tip";
    ASSERT_EQ(b->find("Round/Trail")->getComponent<platform::Effect>()->color, trail[scheme - 1]);
    b->destroy();
    frame();
  }
  ASSERT_EQ(counts.size(), 3u);
  for (const auto& [scheme, n] : counts) EXPECT_NEAR(n, 1000, 90) << "scheme " << scheme;
}

}  // namespace
}  // namespace rifletest
