// What the region briefings add, on the game's own level scenes: a barrel's
// blast takes whoever stands near it, a crane's load drops on the guards
// under it, a boss takes three hits (in the city only head shots count),
// and a zombie that reaches the rifle hurts the player until the level is lost.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameSession.h"
#include "characters/CharacterGenericHandler.h"
#include "mission/General.h"
#include "mission/Raycasting.h"
#include "platform/Engine.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"
#include "platform/store/ProfileStore.h"

namespace {

using game::CharacterGenericHandler;

// Plays single levels of the game's scenes, marking characters dead or shooting them directly and
// then checking who died and whether the level was won or lost. load comes first in each test,
// because character and frames work on the session it creates. It resets the class-level state
// before building that session, so one level's results do not leak into the next. A second load
// replaces the session, and references taken from the earlier one must not be used after it.
class RegionPieces : public testing::Test {
 protected:
  void load(int sceneIndex, int level) {
    platform::StaticRegistry::instance().resetAll();
    app::SessionOptions so;
    so.loadFirstScene = false;
    session = std::make_unique<app::GameSession>(so);
    // The level number has to be in the profile before the scene loads, so that the scene starts
    // on that level.
    session->engine().services().profile->setInt("levelnumber", level);
    session->engine().loadSceneNow(sceneIndex);
    frames(2);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) session->engine().frame();
  }
  // A wrong path throws with the path in the message, so the test fails there instead of going
  // through a null pointer.
  CharacterGenericHandler& character(const std::string& path) {
    platform::SceneObject* o = session->engine().scene()->find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o->getComponent<CharacterGenericHandler>();
  }
  std::unique_ptr<app::GameSession> session;
};

TEST_F(RegionPieces, ABarrelsBlastKillsOnlyWhoStandsBesideIt) {
  load(6, 9);
  // Set directly, without a shot; the blast follows in the frames run next.
  character("/Levels/TrainYardLevel9/Petrol").dead = true;
  frames(3);
  EXPECT_TRUE(character("/Levels/TrainYardLevel9/Thief2").dead) << "a metre from the barrel";
  EXPECT_FALSE(character("/Levels/TrainYardLevel9/Thief1").dead) << "five metres off";
  EXPECT_FALSE(character("/Levels/TrainYardLevel9/Thief3").dead) << "seven metres off";
  // One thief down and two standing neither wins nor loses the level.
  EXPECT_FALSE(game::General::complete);
  EXPECT_FALSE(game::General::fail);
}

TEST_F(RegionPieces, TheShipsThreeFuelBarrelsWinTheLevelOnlyTogether) {
  load(7, 10);
  character("/Levels/ShipLevel10/Barrel1").dead = true;
  character("/Levels/ShipLevel10/Barrel2").dead = true;
  frames(3);
  EXPECT_FALSE(game::General::complete);
  EXPECT_FALSE(character("/Levels/ShipLevel10/Barrel3").dead) << "too far for the others' blasts";
  character("/Levels/ShipLevel10/Barrel3").dead = true;
  frames(3);
  EXPECT_TRUE(game::General::complete);
}

TEST_F(RegionPieces, TheCranesLoadFallsOnTheGuardsUnderItOnceItsHookIsShot) {
  load(7, 7);
  // Waiting with the hook whole shows that the load does not come down by itself.
  frames(40);
  EXPECT_FALSE(character("/Levels/ShipLevel7/Guard1").dead) << "the load hangs until the hook goes";
  character("/Levels/ShipLevel7/Hook").dead = true;
  frames(80);  // about a second and a half of fall
  for (const char* g : {"Guard1", "Guard2", "Guard3"})
    EXPECT_TRUE(character(std::string("/Levels/ShipLevel7/") + g).dead) << g;
  EXPECT_TRUE(game::General::complete);
}

TEST_F(RegionPieces, TheTrainYardBossTakesThreeHitsAndTheCityBossOnlyHeadShots) {
  load(6, 15);
  CharacterGenericHandler& boss = character("/Levels/TrainYardLevel15/Boss");
  // The boss counts as three targets, one for each hit, so two hits leave 1.
  ASSERT_EQ(game::Raycasting::numberOfTargets, 3) << "each hit counts, so the third goes through the bullet camera";
  EXPECT_TRUE(boss.takeShot(false));
  EXPECT_TRUE(boss.takeShot(false));
  EXPECT_FALSE(boss.dead);
  EXPECT_EQ(game::Raycasting::numberOfTargets, 1);
  EXPECT_TRUE(boss.takeShot(true));
  EXPECT_TRUE(boss.dead);

  load(8, 9);
  CharacterGenericHandler& zombie = character("/Levels/CityLevel9/Boss");
  // takeShot is told whether the head was hit and returns whether the shot counted. These three
  // body shots return false and leave the count at 3.
  EXPECT_FALSE(zombie.takeShot(false));
  EXPECT_FALSE(zombie.takeShot(false));
  EXPECT_FALSE(zombie.takeShot(false));
  EXPECT_FALSE(zombie.dead);
  EXPECT_EQ(game::Raycasting::numberOfTargets, 3);
  EXPECT_TRUE(zombie.takeShot(true));
  EXPECT_TRUE(zombie.takeShot(true));
  EXPECT_TRUE(zombie.takeShot(true));
  EXPECT_TRUE(zombie.dead);
}

TEST_F(RegionPieces, ZombiesThatReachTheRifleHurtThePlayerUntilTheLevelIsLost) {
  load(8, 1);
  auto* general = session->engine().scene()->firstOfType<game::General>();
  ASSERT_NE(general, nullptr);
  int frame = 0;
  // Stops at the first loss of health. The limit of 6000 frames is shared with the second loop,
  // which carries on from the same counter, so a level where nothing happens still ends.
  for (; frame < 40 * 150 && general->alarm.health >= game::AlarmReturnFire::kFullHealth; ++frame) frames(1);
  ASSERT_LT(general->alarm.health, game::AlarmReturnFire::kFullHealth) << "no zombie arrived";
  // The first harm alone must not lose the level.
  EXPECT_FALSE(game::General::fail);
  // Running out of health shows the failure screen.
  for (; frame < 40 * 150 && !general->end.failedUi->activeInHierarchy(); ++frame) frames(1);
  EXPECT_TRUE(general->end.failedUi->activeInHierarchy());
  EXPECT_LE(general->alarm.health, 0.0f);
}

}  // namespace
