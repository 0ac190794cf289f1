// The regions' 34 levels as their scenes start them: the rifle's perch is
// drawn only, so no way-point loop (sampled every half metre) and no person's
// spot may pass through it, nobody starts inside a solid piece of the place or
// of the level, and no walk brushes one.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "content/LevelLayout.h"
#include "platform/Engine.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"
#include "platform/store/ProfileStore.h"
#include "selection/RegionLevels.h"

namespace {

using contenttest::LevelLayout;
using game::RegionLevels;

struct Level {
  int region;
  int n;
};

// Each region's levels live in one scene, after the board's and the hand-over's.
int sceneOf(int region) { return 5 + region; }
std::string rootOf(const Level& l) {
  static const char* const kPrefix[] = {"", "TrainYardLevel", "ShipLevel", "CityLevel"};
  return "/Levels/" + std::string(kPrefix[l.region]) + std::to_string(l.n);
}

std::vector<Level> everyLevel() {
  std::vector<Level> out;
  for (int r = RegionLevels::kTrainYard; r <= RegionLevels::kDestroyedCity; ++r)
    for (int n = 1; n <= RegionLevels::region(r)->levels; ++n) out.push_back({r, n});
  return out;
}

void PrintTo(const Level& l, std::ostream* os) { *os << rootOf(l); }

class EveryRegionLevel : public testing::TestWithParam<Level> {
 protected:
  void SetUp() override {
    platform::StaticRegistry::instance().resetAll();
    app::SessionOptions so;
    so.loadFirstScene = false;
    session = std::make_unique<app::GameSession>(so);
    session->engine().services().profile->setInt("levelnumber", GetParam().n);
    session->engine().loadSceneNow(sceneOf(GetParam().region));
    session->engine().frame();
  }
  const platform::Scene& scene() { return *session->engine().scene(); }
  std::unique_ptr<app::GameSession> session;
};

TEST_P(EveryRegionLevel, ThePerchStandsClearOfEveryWayAndPerson) {
  const std::string root = rootOf(GetParam());
  // Without a perch the rifle stands on a roof of the place itself.
  if (!scene().find(root + "/Perch")) GTEST_SKIP() << "no perch of its own";
  const auto spots = LevelLayout::peopleAndWays(scene(), root);
  ASSERT_FALSE(spots.empty());
  for (const std::string& crossing : LevelLayout::shapesCrossed(scene(), root + "/Perch", spots))
    ADD_FAILURE() << crossing;
}

TEST_P(EveryRegionLevel, NobodyStartsInsideASolidPiece) {
  const std::string root = rootOf(GetParam());
  const auto people = LevelLayout::people(scene(), root);
  ASSERT_FALSE(people.empty());
  for (const std::string& where : {std::string("/World"), root})
    for (const std::string& entry : LevelLayout::collidersEntered(scene(), where, people)) ADD_FAILURE() << entry;
}

// Nobody's walk, as its mover walks it, takes a body within reach of a wall
// of the place or of the level.
TEST_P(EveryRegionLevel, EveryWalkStaysClearOfSolidPieces) {
  const std::string root = rootOf(GetParam());
  const auto walks = LevelLayout::walks(scene(), root);
  if (walks.empty()) GTEST_SKIP() << "nobody walks";
  for (const std::string& where : {std::string("/World"), root})
    for (const std::string& entry : LevelLayout::collidersBrushed(scene(), where, walks)) ADD_FAILURE() << entry;
}

INSTANTIATE_TEST_SUITE_P(Regions, EveryRegionLevel, testing::ValuesIn(everyLevel()),
                         [](const testing::TestParamInfo<Level>& i) {
                           return rootOf(i.param).substr(std::string("/Levels/").size());
                         });

}  // namespace
