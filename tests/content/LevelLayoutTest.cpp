// The layout helpers on a small yard: a wall two metres square, the ground
// slab everyone walks on and a trigger post, walked by movers on straight
// loops (two way-points make a straight there-and-back), round a square loop
// by walkers bound for nowhere, for a door and for a bomb spot, and a
// way-point list nobody follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/LevelLayout.h"
#include "platform/Engine.h"
#include "platform/scene/Scene.h"

namespace {

using contenttest::LevelLayout;

const char* kYard = R"({"objects": [
  {"name": "Yard", "children": [
    {"name": "Wall", "position": [5, 1, 0], "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]},
    {"name": "Ground", "position": [5, -0.05, 0], "components": [{"type": "BoxCollider", "size": [40, 0.1, 40]}]},
    {"name": "Post", "position": [5, 1, 5], "components": [{"type": "BoxCollider", "size": [0.5, 2, 0.5], "isTrigger": true}]},
    {"name": "NearWay", "components": [{"type": "AIWayPoints", "waypoints": ["/Yard/NearWay/P0", "/Yard/NearWay/P1"]}],
     "children": [{"name": "P0", "position": [0, 0, 1.15]}, {"name": "P1", "position": [10, 0, 1.15]}]},
    {"name": "ClearWay", "components": [{"type": "AIWayPoints", "waypoints": ["/Yard/ClearWay/P0", "/Yard/ClearWay/P1"]}],
     "children": [{"name": "P0", "position": [0, 0, 1.4]}, {"name": "P1", "position": [10, 0, 1.4]}]},
    {"name": "PostWay", "components": [{"type": "AIWayPoints", "waypoints": ["/Yard/PostWay/P0", "/Yard/PostWay/P1"]}],
     "children": [{"name": "P0", "position": [0, 0, 5]}, {"name": "P1", "position": [10, 0, 5]}]},
    {"name": "Unwalked", "components": [{"type": "AIWayPoints", "waypoints": ["/Yard/Unwalked/P0", "/Yard/Unwalked/P1"]}],
     "children": [{"name": "P0", "position": [5, 0, -5]}, {"name": "P1", "position": [5, 0, -0.8]}]},
    {"name": "Round", "components": [
       {"type": "AIWayPoints", "waypoints": ["/Yard/Round/P0", "/Yard/Round/P1", "/Yard/Round/P2", "/Yard/Round/P3"]}],
     "children": [{"name": "P0", "position": [0, 0, 0]}, {"name": "P1", "position": [0, 0, -4]},
                  {"name": "P2", "position": [10, 0, -4]}, {"name": "P3", "position": [10, 0, 0]}]},
    {"name": "Door", "position": [10, 0, 0]},
    {"name": "BombSpot", "position": [0, 0, -4]},
    {"name": "Escape", "tag": "wtf", "position": [0, 0, 0]},
    {"name": "Near", "components": [{"type": "BezierMover", "waypointscontainer": "/Yard/NearWay"}]},
    {"name": "Clear", "components": [{"type": "BezierMover", "waypointscontainer": "/Yard/ClearWay"}]},
    {"name": "Past", "components": [{"type": "BezierMover", "waypointscontainer": "/Yard/PostWay"}]},
    {"name": "Looper", "components": [{"type": "BezierMover", "waypointscontainer": "/Yard/Round"}]},
    {"name": "Leaver", "components": [{"type": "BezierMover", "waypointscontainer": "/Yard/Round"},
                                      {"type": "DoNotKillCafcs", "destination": "/Yard/Door"}]},
    {"name": "Bomber", "components": [{"type": "BezierMover", "waypointscontainer": "/Yard/Round"},
                                      {"type": "CharacterGenericHandler", "destination": "/Yard/BombSpot"}]}]}]})";

struct Yard : ::testing::Test {
  platform::Engine engine{"/nonexistent", platform::SceneList::of({})};
  void SetUp() override { engine.loadSceneFromJson("yard", kYard); }
  std::vector<std::string> brushed() {
    return LevelLayout::collidersBrushed(*engine.scene(), "/Yard", LevelLayout::walks(*engine.scene(), "/Yard"));
  }
  bool reported(const std::string& who) {
    const auto all = brushed();
    return std::any_of(all.begin(), all.end(), [&](const std::string& s) { return s.rfind(who + " ", 0) == 0; });
  }
};

TEST_F(Yard, AWalkWithinABodysReachOfAWallIsReportedOnceAndAClearOneIsNot) {
  const auto all = brushed();
  // 0.15 m from the wall's face is inside a shoulder's half-width; 0.4 m is not.
  EXPECT_TRUE(reported("/Yard/Near on /Yard/NearWay"));
  EXPECT_FALSE(reported("/Yard/Clear on /Yard/ClearWay"));
  EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const std::string& s) { return s.rfind("/Yard/Near ", 0) == 0; }),
            1);
  // The ground underfoot and a trigger are no walls.
  for (const std::string& s : all) {
    EXPECT_EQ(s.find("/Yard/Ground"), std::string::npos) << s;
    EXPECT_EQ(s.find("/Yard/Post"), std::string::npos) << s;
  }
  // A list of way-points nobody follows is checked leg by leg, straight.
  EXPECT_TRUE(reported("/Yard/Unwalked"));
}

TEST_F(Yard, TheLoopBackIsWalkedUnlessTheWalkerLeavesAtItsDestination) {
  // Round's legs keep 3 m from the wall; only the leg from its last way-point
  // back to the first crosses it.
  EXPECT_TRUE(reported("/Yard/Looper on /Yard/Round"));
  EXPECT_FALSE(reported("/Yard/Leaver on /Yard/Round"));
  // A bomber works at its spot by the first corner, then walks on round to
  // the escape at the start, over the leg back.
  EXPECT_TRUE(reported("/Yard/Bomber on /Yard/Round"));
}

}  // namespace
