#include "mission/Raycasting.h"

#include <utility>

#include "characters/CharacterGenericHandler.h"
#include "characters/DoNotKillCafcs.h"
#include "mission/General.h"
#include "mission/Player_Controller.h"
#include "mission/TutorialScript.h"
#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/store/ProfileStore.h"

namespace game {

bool Raycasting::bulletAtHead = false;
platform::Vec3 Raycasting::target{0.0f, 0.0f, 0.0f};
platform::SceneObject* Raycasting::targetparent = nullptr;

namespace {
[[maybe_unused]] const bool shootReg = platform::registerStatic("Raycasting", "shoot", &Raycasting::shoot);
[[maybe_unused]] const bool headShotReg = platform::registerStatic("Raycasting", "headShot", &Raycasting::headShot);
[[maybe_unused]] const bool bodyShotReg = platform::registerStatic("Raycasting", "bodyShot", &Raycasting::bodyShot);
[[maybe_unused]] const bool targetReg = platform::registerStatic("Raycasting", "target", &Raycasting::target);
[[maybe_unused]] const bool targetparentReg =
    platform::registerStatic("Raycasting", "targetparent", &Raycasting::targetparent);
[[maybe_unused]] const bool numberOfTargetsReg =
    platform::registerStatic("Raycasting", "numberOfTargets", &Raycasting::numberOfTargets);

constexpr const char* kSpawnPointTag = "bp";

// Missions with more than one target; every other mission has 0.
constexpr std::pair<int, int> kTargetsPerMission[] = {
    {3, 3},  {6, 3},  {7, 2},  {8, 3},  {10, 3}, {12, 2}, {13, 3}, {14, 2}, {15, 2}, {18, 2},
    {19, 2}, {21, 2}, {22, 2}, {23, 3}, {25, 2}, {26, 2}, {27, 2}, {28, 3}, {29, 3}, {30, 5},
};
}  // namespace

SNIPER_DEFINE_TYPE(Raycasting, "Raycasting", [](auto& t) {
  t.field("bullet", &Raycasting::bullet);
  t.field("instantiationPoint", &Raycasting::instantiationPoint);
  t.field("waitForChaos", &Raycasting::waitForChaos);
  t.operation("CharactersCheck", &Raycasting::CharactersCheck);
})

int Raycasting::targetsForMission(int mission) {
  for (const auto& [m, targets] : kTargetsPerMission)
    if (m == mission) return targets;
  return 0;
}

int Raycasting::currentMission() const { return General::rulesInForce(engine().services().profile); }

void Raycasting::CharactersCheck() { numberOfTargets = targetsForMission(currentMission()); }

void Raycasting::start() {
  numberOfTargets = 0;
  // A scene without the tagged point keeps the one it wired.
  if (platform::SceneObject* p = scene().findWithTag(kSpawnPointTag)) instantiationPoint = p;
  shoot = false;
  bodyShot = false;
  headShot = false;
  mission_ = currentMission();
  CharactersCheck();
}

void Raycasting::fixedUpdate() {
  const bool got = scene().physics().raycast(transform().position(), transform().forward(), kRayLength, hit);
  if (!got) {
    hit = {};
    reportUnderCrosshair(0);
  } else if (hit.object->compareTag("body") || hit.object->compareTag("head")) {
    onTargetHit(hit.object->compareTag("head"));
  } else if (hit.object->compareTag("pedestrian")) {
    onCivilianHit();
  } else {
    // Scenery: the shot is spent; the rifle's own alarm follows.
    Player_Controller::shootNow = false;
  }
  // Only a miss leaves the request open: it is tried again next step.
  if (Player_Controller::shootNow) {
    Player_Controller::chaosNow = true;
    startAlarm(kAlarmAfterMiss);
  }
}

void Raycasting::onTargetHit(bool isHead) {
  if (mission_ == 1) TutorialScript::aimed = kTutorialAimed;
  if (numberOfTargets <= 1) {
    reportUnderCrosshair(1);
    if (Player_Controller::shootNow) releaseBulletCamera();
  } else {
    reportUnderCrosshair(0);
    if (Player_Controller::shootNow) killInstantly(isHead);
  }
}

// A bullet hit (2) stays until the rifle's frame step has taken it and
// started its reload: a physics step between the hit and that frame step
// would otherwise write over it, and no reload would follow.
void Raycasting::reportUnderCrosshair(int what) {
  if (Player_Controller::detected != 2) Player_Controller::detected = what;
}

void Raycasting::releaseBulletCamera() {
  shoot = true;
  bodyShot = true;
  target = hit.point;
  bulletAtHead = hit.object->compareTag("head");
  targetparent = hit.object->parent();
  startAlarm(kAlarmAfterRelease);
  Player_Controller::shootNow = false;
}

void Raycasting::killInstantly(bool isHead) {
  headShot = isHead;
  if (auto* character = hit.object->getComponentInParent<CharacterGenericHandler>()) character->takeShot(isHead);
  Player_Controller::shootNow = false;
}

void Raycasting::onCivilianHit() {
  reportUnderCrosshair(0);
  if (!Player_Controller::shootNow) return;
  if (auto* civilian = hit.object->getComponentInParent<DoNotKillCafcs>()) civilian->dead = true;
  Player_Controller::shootNow = false;
}

void Raycasting::startAlarm(float delay) {
  waitForChaos = delay;
  startRoutine(ChaosHandler());
}

platform::Routine Raycasting::ChaosHandler() {
  // The delay is taken as the routine starts; a later shot may change it.
  const float delay = waitForChaos;
  co_await platform::Wait(delay);
  Player_Controller::chaosNow = true;
}

// The character it names is freed with the scene; a shared reference must
// not outlive it.
// Published while on, as firstOfType<Raycasting>() would find it.
void Raycasting::onEnable() {
  MissionState::lineOfFire = &object();
  MissionState::lastRayHit = &hit;
}

void Raycasting::onDisable() {
  if (MissionState::lastRayHit != &hit) return;
  MissionState::lineOfFire = nullptr;
  MissionState::lastRayHit = nullptr;
}

void Raycasting::onDestroy() { targetparent = nullptr; }

void Raycasting::update() {
  if (!shoot) return;
  shoot = false;
  spawnBullet();
}

void Raycasting::spawnBullet() {
  if (!bullet) return;
  // Without a spawn point the bullet leaves from the line of fire itself.
  const platform::Transform& from = instantiationPoint ? instantiationPoint->transform() : transform();
  scene().instantiate(*bullet, from.position() - platform::Vec3(0.0f, kSpawnDrop, 0.0f), from.rotation());
}

}  // namespace game
