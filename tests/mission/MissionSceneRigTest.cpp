// The shipped mission scene's rifle rig and the mission-side components
// around it, played on the real scene file: the line of fire keeps working
// through a bullet-camera flight, the rifle drops taps while it shoots or
// reloads, the tutorial runs only in mission 1, and the rifle and scope
// looks, zoom clicks, chase camera and background figures are in place.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/CharacterGenericHandler.h"
#include "characters/CharacterRotating.h"
#include "characters/Characters_AI.h"
#include "characters/ScopeController.h"
#include "characters/SmoothFollowCSharp.h"
#include "characters/TutorialScript.h"
#include "characters/WeaponsController.h"
#include "characters/ZoomSoundHandler.h"
#include "mission/Action_Bullet.h"
#include "mission/MissionFixture.h"
#include "mission/Player_Controller.h"
#include "mission/Raycasting.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/view/Camera.h"

namespace missiontest {
namespace {

using game::Player_Controller;
using game::Raycasting;
using game::TutorialScript;
using platform::Vec3;

constexpr const char* kRig = "/Player";
constexpr const char* kCameraPivot = "/Player/MainCamera";
constexpr const char* kFireButton = "/HudCanvas/Controls/FireButton";
constexpr const char* kZoom = "/HudCanvas/Controls/Zoom";
constexpr const char* kMission1Target = "/Missions/Mission1/Target";

class MissionSceneRigTest : public MissionTest {
 public:
  MissionSceneRigTest() {
    useGameScenes();
    engine->setPhysicsFactory(platform::makeBulletWorld);
  }

  template <class T>
  T& get(const std::string& path) {
    T* c = obj(path).getComponent<T>();
    if (!c) throw std::runtime_error("no such component on " + path);
    return *c;
  }
  Player_Controller& rifle() { return get<Player_Controller>(kRig); }
  Raycasting& ray() { return *scene().firstOfType<Raycasting>(); }
  game::Action_Bullet* bullet() { return scene().firstOfType<game::Action_Bullet>(); }

  // Turns the rig so the line of fire points at a world point.
  void aimAt(const Vec3& point) { obj(kRig).transform().lookAt(point); }
  void aimAtSky() { obj(kRig).transform().setLocalEulerAngles({-60.0f, 0.0f, 0.0f}); }
  Vec3 bodyOf(const std::string& character) {
    for (platform::SceneObject* o : scene().findAllWithTag("body"))
      if (o->path().rfind(character + "/", 0) == 0)
        if (auto* box = o->getComponent<platform::BoxCollider>()) return Vec3(o->transform().localToWorld() * platform::Vec4(box->center, 1.0f));
    throw std::runtime_error("no body collider under " + character);
  }
  // Frames until the condition holds; false after `limit` frames.
  template <class Pred>
  bool framesUntil(Pred done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  int riflePlays(const std::string& clip) {
    int n = 0;
    for (const std::string& line : audioLines()) n += line == "/Player/GunSounds oneshot " + clip;
    return n;
  }
  bool press(const std::string& path) { return get<platform::Button>(path).press(); }
};

TEST_F(MissionSceneRigTest, TheLineOfFireWorksDuringAndAfterABulletCameraFlight) {
  play(1);
  aimAt(bodyOf(kMission1Target));
  frames(2);
  ASSERT_NE(ray().lastHit().object, nullptr);
  ASSERT_TRUE(ray().lastHit().object->compareTag("body")) << ray().lastHit().object->path();
  ASSERT_EQ(Player_Controller::detected, 1);
  ASSERT_TRUE(press(kFireButton));
  ASSERT_TRUE(framesUntil([&] { return bullet() != nullptr && !active(kCameraPivot); }, 40))
      << "the bullet camera took over from the player's camera";
  EXPECT_TRUE(ray().object().activeInHierarchy());

  // While the bullet flies the ray still follows the aim, slow steps and
  // all, and still resolves a pending shot: into the sky, the alarm at once.
  aimAtSky();
  Player_Controller::chaosNow = false;
  Player_Controller::shootNow = true;
  ASSERT_TRUE(framesUntil([&] { return ray().lastHit().object == nullptr && Player_Controller::chaosNow; }, 20000));
  EXPECT_NE(bullet(), nullptr) << "still in flight";
  Player_Controller::shootNow = false;
  aimAt(bodyOf(kMission1Target));
  ASSERT_TRUE(framesUntil([&] { return ray().lastHit().object != nullptr; }, 20000));
  EXPECT_NE(bullet(), nullptr) << "still in flight";

  ASSERT_TRUE(framesUntil([&] { return bullet() == nullptr && active(kCameraPivot); }, 40000));
  EXPECT_TRUE(game::Action_Bullet::trueHit);

  // After the flight a pending shot is resolved on the next physics step:
  // spent on the ground, or an alarm at once into the sky.
  aimAt(obj(kRig).transform().position() + Vec3(0, -10, 10));
  Player_Controller::chaosNow = false;
  Player_Controller::shootNow = true;
  frames(2);
  EXPECT_FALSE(Player_Controller::shootNow) << "the shot was spent on scenery";
  EXPECT_FALSE(Player_Controller::chaosNow);
  aimAtSky();
  frames(1);
  Player_Controller::shootNow = true;
  frames(2);
  EXPECT_TRUE(Player_Controller::chaosNow) << "a shot into nothing raises the alarm at once";
}

TEST_F(MissionSceneRigTest, ABulletCameraHitBringsTheReloadWithTheCrosshairLeftOnTheTarget) {
  // As in real play the crosshair stays on the target through the flight, so
  // the ray reports it under the crosshair on every step after the hit too.
  play(1);
  aimAt(bodyOf(kMission1Target));
  frames(2);
  ASSERT_EQ(Player_Controller::detected, 1);
  audioLines();
  // Where the body was last seen, once the ragdoll has taken its place.
  Vec3 lastSeen = bodyOf(kMission1Target);
  auto keepAiming = [&] {
    if (active(kMission1Target)) lastSeen = bodyOf(kMission1Target);
    aimAt(lastSeen);
  };
  ASSERT_TRUE(press(kFireButton));
  ASSERT_TRUE(framesUntil([&] {
    keepAiming();
    return bullet() != nullptr && bullet()->impacted();
  }, 40000)) << "the bullet never struck";
  const double hitAt = engine->time().time;
  // A long frame after the hit: its physics steps, with the ray on the
  // target, come before the rifle's frame step sees the hit.
  keepAiming();
  engine->frame(0.1f);
  ASSERT_TRUE(framesUntil([&] {
    keepAiming();
    return riflePlays("riflereload") > 0;
  }, 4000)) << "no reload after the bullet-camera hit";
  EXPECT_NEAR(engine->time().time - hitAt, 1.5, 0.1) << "the reload comes 1.5 s of game time after the hit";
  EXPECT_EQ(get<platform::AnimationPlayer>("/Player/Rifle").current(), "reload");
  frames(200);
  EXPECT_EQ(riflePlays("riflereload"), 0) << "one hit, one reload";
}

TEST_F(MissionSceneRigTest, WhatTheBulletStruckIsForgottenWhenTheMissionSceneGoes) {
  // The shared references would otherwise point into the freed scene, and
  // the console shows them by name.
  play(1);
  aimAt(bodyOf(kMission1Target));
  frames(2);
  ASSERT_TRUE(press(kFireButton));
  ASSERT_TRUE(framesUntil([&] { return game::Action_Bullet::trueHit; }, 40000));
  ASSERT_NE(game::Action_Bullet::hitObject, nullptr);
  ASSERT_NE(Raycasting::targetparent, nullptr);
  play(1, false);
  EXPECT_EQ(game::Action_Bullet::hitObject, nullptr);
  EXPECT_EQ(Raycasting::targetparent, nullptr);
  for (const char* name : {"Action_Bullet.hitObject", "Raycasting.targetparent"})
    EXPECT_EQ(platform::StaticRegistry::instance().find(name)->show(), "null") << name;
}

TEST_F(MissionSceneRigTest, LeavingThePauseOrTheSettingsDuringAFlightHandsTheTimeScaleBackToTheBullet) {
  // Resume and close set the time scale to 1 for that moment; the bullet's
  // ease-out takes it back to half speed on its next frame.
  struct Case {
    const char* what;
    void (game::MissionHudSettings::*open)();
    void (game::MissionHudSettings::*close)();
  } cases[] = {
      {"pause", &game::MissionHudSettings::PauseFunction, &game::MissionHudSettings::Resumefunction},
      {"settings", &game::MissionHudSettings::SettingsFunction, &game::MissionHudSettings::SettingsClose},
  };
  for (const Case& c : cases) {
    play(1);
    aimAt(bodyOf(kMission1Target));
    frames(2);
    ASSERT_TRUE(press(kFireButton)) << c.what;
    ASSERT_TRUE(framesUntil([&] { return bullet() != nullptr; }, 40)) << c.what;
    frames(3);
    ASSERT_LT(timeScale(), 0.5f) << c.what << ": still easing out of the launch";
    (general().hud.*c.open)();
    EXPECT_FLOAT_EQ(timeScale(), 0.0f) << c.what;
    frames(1);
    (general().hud.*c.close)();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f) << c.what;
    frames(1);
    ASSERT_NE(bullet(), nullptr) << c.what << ": still in flight";
    EXPECT_FLOAT_EQ(timeScale(), 0.5f) << c.what;
  }
}

TEST_F(MissionSceneRigTest, ATapWhileTheRifleShootsOrReloadsIsDropped) {
  // The first tap fires 0.2 s later; the shoot clip runs until the reload
  // starts 1 s after the shot, and the rifle is ready once the reload ends.
  struct Case {
    const char* what;
    double secondTapAt;  // seconds after the first tap
    bool fires;
  } cases[] = {
      {"during the shoot clip", 0.6, false},
      {"during the reload", 1.6, false},
      {"once the reload is over", 3.2, true},
  };
  for (const Case& c : cases) {
    play(1);
    aimAtSky();
    audioLines();
    ASSERT_TRUE(press(kFireButton));
    seconds(0.25);
    EXPECT_FALSE(rifle().isReady()) << c.what;
    EXPECT_EQ(get<platform::AnimationPlayer>("/Player/Rifle").current(), "shoot") << c.what;
    seconds(c.secondTapAt - 0.25);
    EXPECT_EQ(rifle().isReady(), c.fires) << c.what;
    ASSERT_TRUE(press(kFireButton));
    seconds(0.3);
    EXPECT_EQ(riflePlays("rifleshot"), c.fires ? 2 : 1) << c.what;
  }
}

TEST_F(MissionSceneRigTest, TheRifleRigIsWiredToItsAnimationsSoundsGaugeAndCullingMasks) {
  play(2);
  Player_Controller& r = rifle();
  ASSERT_NE(r.sniperAnim, nullptr);
  for (const char* clip : {"idle", "shoot", "reload"}) EXPECT_NE(r.sniperAnim->clip(clip), nullptr) << clip;
  ASSERT_NE(r.muzzle, nullptr);
  EXPECT_FALSE(r.muzzle->activeSelf());
  ASSERT_NE(r.gunSounds, nullptr);
  EXPECT_FALSE(r.sniperShoot.empty());
  EXPECT_FALSE(r.sniperReload.empty());
  ASSERT_NE(r.zoomFiller, nullptr);
  ASSERT_NE(r.Camera, nullptr);
  EXPECT_TRUE(r.Camera->object().compareTag(game::ZoomSoundHandler::kScopeCameraTag));

  // The rifle models are drawn with the scope down and left out through it.
  const int rifleLayer = obj("/Player/Rifle").layer();
  EXPECT_TRUE(r.Camera->drawsLayer(rifleLayer));
  get<platform::Slider>(kZoom).slide(5);
  seconds(1);
  ASSERT_TRUE(r.zoomed);
  EXPECT_FALSE(r.Camera->drawsLayer(rifleLayer));
  EXPECT_TRUE(r.Camera->drawsLayer(0));
  EXPECT_FLOAT_EQ(r.zoomFiller->fillAmount, 1.0f);
  EXPECT_FLOAT_EQ(r.Camera->fieldOfView, 5.0f);
}

TEST_F(MissionSceneRigTest, MissionControllerKnowsTheReturnFireTargetsOfMissions25And29) {
  play(25);
  const game::General& g = general();
  const struct {
    game::CharacterGenericHandler* wired;
    const char* path;
  } cases[] = {{g.alarm.m25, "/Missions/Mission25/Target1"},
               {g.alarm.m29_1, "/Missions/Mission29/Target1"},
               {g.alarm.m29_2, "/Missions/Mission29/Target2"}};
  for (const auto& c : cases) {
    ASSERT_NE(c.wired, nullptr) << c.path;
    EXPECT_EQ(c.wired, obj(c.path).getComponent<game::CharacterGenericHandler>()) << c.path;
  }
}

TEST_F(MissionSceneRigTest, TheTutorialWalksThroughItsHintsInMissionOne) {
  play(1);
  const auto shown = [&](const char* hint) { return active(std::string("/HudCanvas/Tutorial/") + hint); };
  ASSERT_TRUE(active("/HudCanvas/Tutorial"));
  EXPECT_TRUE(shown("Dragging"));
  EXPECT_FALSE(shown("Zoom"));

  engine->input().setPadAxes("cam", 0.5f, 0.0f);  // a drag, then the finger lifts
  frames(2);
  EXPECT_FALSE(shown("Dragging"));
  EXPECT_TRUE(shown("Zoom"));

  aimAt(bodyOf(kMission1Target));
  get<platform::Slider>(kZoom).slide(20);
  seconds(0.3);
  EXPECT_FALSE(shown("Zoom"));
  EXPECT_TRUE(shown("Aim"));
  seconds(1.1);  // the target is under the crosshair: the shoot hint follows
  EXPECT_FALSE(shown("Aim"));
  EXPECT_TRUE(shown("Shoot"));

  ASSERT_TRUE(press(kFireButton));
  EXPECT_FALSE(active("/HudCanvas/Tutorial"));
}

TEST_F(MissionSceneRigTest, OtherMissionsPlayWithoutTheTutorial) {
  for (int mission : {2, 12, 30}) {
    play(mission);
    EXPECT_FALSE(active("/HudCanvas/Tutorial")) << mission;
    EXPECT_FALSE(obj("/Missions/Mission1/Tutorial").activeInHierarchy()) << mission;
    engine->input().setPadAxes("cam", 0.5f, 0.0f);
    frames(2);
    get<platform::Slider>(kZoom).slide(20);
    seconds(0.5);
    ASSERT_TRUE(press(kFireButton));
    frames(1);
    EXPECT_FALSE(active("/HudCanvas/Tutorial")) << mission;
    EXPECT_TRUE(active("/HudCanvas/Tutorial/Dragging")) << mission << ": no hint was switched";
  }
}

TEST_F(MissionSceneRigTest, TheCarriedRifleAndScopeLookAreShown) {
  struct Case {
    int scopeLook;
    const char* sprite;  // the overlay's picture afterwards
  } cases[] = {{0, "scope0"}, {3, "scope3"}, {8, "scope"}};
  for (const Case& c : cases) {
    profile.setInt("ingamesniper", 7);
    profile.setInt("ingamescope", c.scopeLook);
    play(2);
    const int carried = profile.getInt("ingamesniper");
    EXPECT_GE(carried, 1);
    EXPECT_LE(carried, 4);
    for (int n = 0; n <= 9; ++n)
      EXPECT_EQ(active("/Player/Rifle/Models/Rifle" + std::to_string(n)), n == carried) << "rifle " << n;
    for (int n = 0; n < game::ScopeController::kLooks; ++n)
      EXPECT_EQ(active("/Player/Rifle/Scopes/Scope" + std::to_string(n)), n == c.scopeLook) << "scope " << n;
    EXPECT_EQ(get<platform::Image>("/HudCanvas/Scope/ScopeOverlay").sprite, c.sprite);
  }
}

TEST_F(MissionSceneRigTest, ZoomClicksChaseCameraAndBackgroundFiguresRun) {
  play(2);
  auto* clicksFound = scene().firstOfType<game::ZoomSoundHandler>();
  ASSERT_NE(clicksFound, nullptr);
  auto& clicks = *clicksFound;
  EXPECT_EQ(clicks.zoomCamera, rifle().Camera);
  ASSERT_NE(clicks.zoomSound, nullptr);
  audioLines();
  get<platform::Slider>(kZoom).slide(15);
  seconds(1);
  get<platform::Slider>(kZoom).slide(30);
  frames(2);
  const std::vector<std::string> lines = audioLines();
  const std::string source = clicks.zoomSound->object().path();
  EXPECT_NE(std::find(lines.begin(), lines.end(), source + " oneshot zoomin"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), source + " oneshot zoomout"), lines.end());

  auto* chaseFound = scene().firstOfType<game::SmoothFollowCSharp>();
  ASSERT_NE(chaseFound, nullptr);
  auto& chase = *chaseFound;
  ASSERT_EQ(chase.target, &obj(kRig));
  const Vec3 behind = chase.transform().position() - obj(kRig).transform().position();
  EXPECT_GT(behind.y, 0.0f) << "above the rig";

  std::vector<game::Characters_AI*> wanderers = scene().componentsOfType<game::Characters_AI>();
  ASSERT_FALSE(wanderers.empty());
  for (game::Characters_AI* w : wanderers) {
    auto* agent = w->object().getComponent<platform::NavAgent>();
    ASSERT_NE(agent, nullptr) << w->object().path();
    EXPECT_TRUE(agent->isOnNavMesh()) << w->object().path();
    EXPECT_TRUE(agent->hasPath()) << w->object().path() << " picked a first destination";
  }

  auto* facingFound = scene().firstOfType<game::CharacterRotating>();
  ASSERT_NE(facingFound, nullptr);
  auto& facing = *facingFound;
  ASSERT_NE(facing.cam, nullptr);
  const float before = facing.transform().eulerAngles().y;
  engine->input().setPointer({100.0f, 600.0f});
  seconds(1);
  EXPECT_NE(facing.transform().eulerAngles().y, before) << "turned with the pointer";
}

}  // namespace
}  // namespace missiontest
