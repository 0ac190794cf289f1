// The last kill of every chapter mission, auto-played with the crosshair on
// the head and on the chest (the kills before it on the chest): the bullet
// camera's bullet strikes the collider it was sent at, a bullet sent at the
// head pays the head-shot bonus and one sent at the body does not.
#include <gtest/gtest.h>

#include <string>

#include "app/GameSession.h"
#include "app/LocalServices.h"
#include "app/PlayClock.h"
#include "app/autoplay/AutoPlayer.h"
#include "mission/Action_Bullet.h"
#include "mission/General.h"
#include "mission/Raycasting.h"
#include "platform/Engine.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"
#include "platform/store/ProfileStore.h"

namespace {

constexpr int kMaxFrames = 150 * 40;

struct LastKill {
  bool flown = false;     // the last kill went through the bullet camera
  bool sentAtHead = false;  // the ray was on a head as the bullet left
  std::string struck;     // the tag of what the bullet struck
  bool bonusBefore = false;  // an instant kill before it was a head shot
  bool won = false;
  int bonusCash = -1, bonusGold = -1, paidCash = 0;
};

LastKill play(int mission, app::AimPart aim) {
  platform::StaticRegistry::instance().resetAll();
  app::SessionOptions so;
  so.loadFirstScene = false;
  app::GameSession session(so);
  platform::Engine& engine = session.engine();
  session.services().random().seed(7);
  session.services().clock().set(app::PlayClock::startFor(session.services().profile()));
  platform::ProfileStore& profile = *engine.services().profile;
  profile.setInt("currentmission", mission);
  const int cashBefore = profile.getInt("cash");
  engine.loadSceneNow("Mission");
  app::AutoPlayer player(engine);
  LastKill k;
  for (int frame = 0; frame < kMaxFrames && player.outcome() == app::MissionOutcome::Playing; ++frame) {
    player.aimFor(game::Raycasting::numberOfTargets <= 1 ? aim : app::AimPart::Chest);
    player.step();
    engine.frame();
    const auto bullets = engine.scene()->componentsOfType<game::Action_Bullet>();
    if (!bullets.empty() && !k.flown) {
      k.flown = true;
      k.sentAtHead = game::Raycasting::bulletAtHead;
      if (auto* general = engine.scene()->firstOfType<game::General>()) k.bonusBefore = general->end.bonus;
    }
    if (k.flown && k.struck.empty() && game::Action_Bullet::trueHit && game::Action_Bullet::hitObject)
      k.struck = game::Action_Bullet::hitObject->tag();
  }
  k.won = player.outcome() == app::MissionOutcome::Won;
  if (auto* general = engine.scene()->firstOfType<game::General>()) {
    k.bonusCash = general->end.bonusCash;
    k.bonusGold = general->end.bonusGold;
  }
  k.paidCash = profile.getInt("cash") - cashBefore;
  return k;
}

struct Case {
  int mission;
  app::AimPart aim;
};

std::string caseName(const testing::TestParamInfo<Case>& tc) {
  return "Mission" + std::to_string(tc.param.mission) + (tc.param.aim == app::AimPart::Head ? "Head" : "Chest");
}

std::vector<Case> everyMissionBothWays() {
  std::vector<Case> out;
  for (int m = 1; m <= 30; ++m)
    for (app::AimPart aim : {app::AimPart::Head, app::AimPart::Chest}) out.push_back({m, aim});
  return out;
}

class LastKillHit : public testing::TestWithParam<Case> {};

TEST_P(LastKillHit, TheBulletStrikesWhatItWasSentAtAndPaysByIt) {
  const Case& c = GetParam();
  const LastKill k = play(c.mission, c.aim);
  ASSERT_TRUE(k.won) << "the auto-player must still win";
  ASSERT_TRUE(k.flown) << "the last kill goes through the bullet camera";
  EXPECT_EQ(k.sentAtHead, c.aim == app::AimPart::Head) << "the crosshair was not where the player meant it";
  const bool head = k.sentAtHead;
  EXPECT_EQ(k.struck, head ? "head" : "body") << "the bullet struck another collider than it was sent at";
  // An instant head shot on the way (where only a head was in sight) pays too.
  const bool paid = head || k.bonusBefore;
  EXPECT_EQ(k.bonusCash, paid ? game::MissionRewards::kHeadShotCash : 0);
  EXPECT_EQ(k.bonusGold, paid ? game::MissionRewards::kHeadShotGold : 0);
  EXPECT_EQ(k.paidCash, game::MissionRewards::kCompletionCash + (paid ? game::MissionRewards::kHeadShotCash : 0));
}

INSTANTIATE_TEST_SUITE_P(EveryChapterMission, LastKillHit, testing::ValuesIn(everyMissionBothWays()), caseName);

}  // namespace
