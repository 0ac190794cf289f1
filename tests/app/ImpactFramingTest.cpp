// The impact camera on the last kill of every chapter mission, auto-played
// as in AutoplayMissionTest: it frames the victim's head and chest, stands on
// the side the bullet came from, and sees the chest (and, at the end, what it
// follows of the fall) with nothing solid in between, neither a collider
// nor a drawn prop or wall, and the camera inside none.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "app/AutoplayCommand.h"
#include "app/GameSession.h"
#include "app/LocalServices.h"
#include "app/PlayClock.h"
#include "app/autoplay/AutoPlayer.h"
#include "characters/CharacterGenericHandler.h"
#include "characters/NewEffectCamera.h"
#include "characters/Ragdoll.h"
#include "characters/RagdollHandler.h"
#include "characters/ShapeSightLine.h"
#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"
#include "platform/store/ProfileStore.h"
#include "platform/view/Camera.h"

namespace {

using platform::Vec3;

// 6000 frames. A mission still being played by then leaves the loop and fails the check for a win.
constexpr int kMaxFrames = 150 * 40;

// One look through the impact camera.
struct View {
  Vec3 eye{0.0f}, framed{0.0f};
  std::string blocker;  // what stands between the eye and the chest or the framed point, if anything
  bool inside = false;  // the eye within a drawn solid
};

// What is kept of one impact view. The screen places and `first` are taken on the view's first
// frame, while `last` is overwritten on every frame of it and so ends as the final look.
struct LastKill {
  bool seen = false;
  Vec3 feet{0.0f}, hit{0.0f}, shot{0.0f, 0.0f, 1.0f};
  glm::vec2 head{0.0f}, chest{0.0f};  // on screen at the impact, 0..1
  float headDepth = 0.0f, chestDepth = 0.0f;
  View first, last;
};

// Parents are searched as well, so a collider on a limb counts as part of its character. Such
// objects are passed over as blockers.
bool movesOrLives(const platform::SceneObject& o) {
  return o.getComponentInParent<game::CharacterGenericHandler>() || o.getComponentInParent<game::Ragdoll>() ||
         o.getComponentInParent<game::RagdollHandler>() || o.getComponentInParent<platform::Rigidbody>();
}

// The first still collider on the way from one point to another, or none.
platform::SceneObject* stillColliderBetween(platform::Scene& scene, const Vec3& from, const Vec3& to) {
  const Vec3 d = to - from;
  const float length = glm::length(d);
  float travelled = 0.0f;
  // Restarts the ray 0.01 past each moving object it meets: a hit at 2 on a way of 5 leaves a new
  // ray from 2.01 with 2.99 to go. After 16 such hits it gives up and reports nothing. With equal
  // end points the length is 0 and the loop body never runs, so nothing is divided by it.
  for (int tries = 0; tries < 16 && travelled < length; ++tries) {
    platform::RaycastHit hit;
    if (!scene.physics().raycast(from + d / length * travelled, d, length - travelled, hit)) return nullptr;
    if (hit.object && !movesOrLives(*hit.object)) return hit.object;
    travelled += hit.distance + 0.01f;
  }
  return nullptr;
}

View look(platform::Scene& scene, const game::NewEffectCamera& framing, const Vec3& chest) {
  View v;
  const auto* camera = framing.object().getComponent<platform::Camera>();
  v.eye = framing.transform().position();
  v.framed = framing.framedPoint();
  const game::ShapeSightLine solids(scene, camera->cullingMask);
  v.inside = solids.inside(v.eye);
  // The chest is tried before the framed point, and the first obstacle ends the loop. Colliders
  // are asked first because they can be named by path in a failure message.
  for (const Vec3& to : {chest, v.framed}) {
    if (platform::SceneObject* o = stillColliderBetween(scene, v.eye, to)) v.blocker = o->path();
    else if (solids.blocked(v.eye, to)) v.blocker = "a drawn solid";
    if (!v.blocker.empty()) break;
  }
  return v;
}

// The order of the set-up matters: static state is reset before the session is built, and the
// seed, clock and mission number are set before the scene loads, so the mission starts from them.
// The fixed seed keeps the random sequence the same between runs.
LastKill playToTheLastKill(int mission) {
  platform::StaticRegistry::instance().resetAll();
  app::SessionOptions so;
  so.loadFirstScene = false;
  app::GameSession session(so);
  platform::Engine& engine = session.engine();
  session.services().random().seed(7);
  session.services().clock().set(app::PlayClock::startFor(session.services().profile()));
  engine.services().profile->setInt("currentmission", mission);
  engine.loadSceneNow("Mission");
  app::AutoPlayer player(engine);
  LastKill k;
  bool viewing = false;
  for (int frame = 0; frame < kMaxFrames && player.outcome() == app::MissionOutcome::Playing; ++frame) {
    player.step();
    engine.frame();
    platform::Scene& scene = *engine.scene();
    const game::NewEffectCamera* framing = nullptr;
    for (const game::NewEffectCamera* c : scene.componentsOfType<game::NewEffectCamera>())
      if (c->framed()) framing = c;
    if (!framing) {
      // Marks the view as over. The next framed camera then starts a fresh record, so only the
      // latest view is left when the loop ends.
      viewing = false;
      continue;
    }
    const Vec3 chest = framing->feet() + Vec3(0, game::NewEffectCamera::kChestHeight, 0);
    if (!viewing) {
      k = LastKill{};
      k.seen = true;
      k.feet = framing->feet();
      k.hit = framing->hitPoint();
      k.shot = framing->shotDirection();
      const auto* camera = framing->object().getComponent<platform::Camera>();
      const Vec3 head = camera->worldToViewportPoint(k.feet + Vec3(0, 1.65f, 0));
      const Vec3 onScreen = camera->worldToViewportPoint(chest);
      k.head = {head.x, head.y};
      k.headDepth = head.z;
      k.chest = {onScreen.x, onScreen.y};
      k.chestDepth = onScreen.z;
      k.first = look(scene, *framing, chest);
    }
    // Passing the framed point in place of the chest aims both sight tests at what the camera
    // follows, not at a standing victim's chest height.
    k.last = look(scene, *framing, framing->framedPoint());
    viewing = true;
  }
  EXPECT_EQ(player.outcome(), app::MissionOutcome::Won) << "the auto-player must still win";
  return k;
}

class ImpactFraming : public testing::TestWithParam<int> {};

TEST_P(ImpactFraming, TheLastKillIsSeenFromTheShootersSideInPlainSight) {
  const LastKill k = playToTheLastKill(GetParam());
  ASSERT_TRUE(k.seen) << "no impact view on the last kill";
  for (const glm::vec2& p : {k.head, k.chest}) {
    EXPECT_GT(p.x, 0.1f) << "head and chest in the picture";
    EXPECT_LT(p.x, 0.9f);
    EXPECT_GT(p.y, 0.1f);
    EXPECT_LT(p.y, 0.9f);
  }
  EXPECT_GT(k.headDepth, 0.3f) << "in front of the camera";
  EXPECT_GT(k.chestDepth, 0.3f);
  // Height is dropped here and in the product below, so only the side counts. For a shot along +z
  // this is -z, and an eye at z -2 from the victim gives 2, above the 0.2 required.
  const Vec3 towardsShooter = -glm::normalize(Vec3(k.shot.x, 0, k.shot.z));
  for (const auto& [when, v] : {std::pair{"at the impact", k.first}, std::pair{"at the end", k.last}}) {
    const Vec3 fromVictim = v.eye - k.feet;
    EXPECT_GT(glm::dot(Vec3(fromVictim.x, 0, fromVictim.z), towardsShooter), 0.2f)
        << when << ": the camera on the side the bullet came from, at " << v.eye.x << ", " << v.eye.y << ", " << v.eye.z;
    EXPECT_EQ(v.blocker, "") << when << ": something solid hides the chest";
    EXPECT_FALSE(v.inside) << when << ": the camera stands inside a solid";
  }
}

// Range leaves out its end value, so the missions run from 1 to 30.
INSTANTIATE_TEST_SUITE_P(EveryChapterMission, ImpactFraming, testing::Range(1, 31),
                         [](const testing::TestParamInfo<int>& tc) { return "Mission" + std::to_string(tc.param); });

}  // namespace
