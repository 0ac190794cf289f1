// When a mission is won: every target of the current mission dead, and in
// the bomb missions no blast.
#include <gtest/gtest.h>

#include <map>

#include "characters/CharacterFixture.h"
#include "characters/CharacterGenericHandler.h"
#include "characters/Chapter1CompletionHandler.h"
#include "characters/Mission4.h"
#include "characters/MissionCompletionScript.h"
#include "mission/General.h"
#include "platform/reflect/TypeInfo.h"

namespace chartest {
namespace {

using game::CharacterGenericHandler;
using game::General;
using game::Mission4;
using nlohmann::json;

// The mission a reference belongs to, read from its name: "mission12Char1" -> 12.
int missionOf(const std::string& field) { return std::stoi(field.substr(7)); }

// GoogleTest builds a new fixture for each test, so byMission starts empty and is filled only as a
// side effect of sceneOfAllTargets. Build the scene before reading the map.
struct CompletionRules : CharacterTest {
  // Every reference of the script points at its own inert character, named
  // after the field.
  std::map<int, std::vector<std::string>> byMission;

  // Takes the references from the script's reflected fields, so a newly added field joins the
  // tests by itself. Its name must carry the mission number from the eighth character on, or
  // std::stoi throws. Call this once per test, because a second call would append each name to
  // byMission again.
  json sceneOfAllTargets() {
    json script = {{"type", "MissionCompletionScript"}};
    json objects = json::array();
    for (const auto& f : game::MissionCompletionScript::staticType().fields) {
      objects.push_back({{"name", f->name()}, {"components", {{{"type", "CharacterGenericHandler"}}}}});
      script[f->name()] = "/" + f->name();
      byMission[missionOf(f->name())].push_back(f->name());
    }
    // The rules object goes in last; AnEmptyReferenceNeverCountsAsDead reaches it through
    // objects.back().
    objects.push_back({{"name", "Rules"}, {"components", {script}}});
    return {{"objects", objects}};
  }
  // Only raises the flag. The scripts react when a later frame runs, so follow it with frame()
  // before checking a result.
  void kill(const std::string& name) { get<CharacterGenericHandler>("/" + name).dead = true; }
};

TEST_F(CompletionRules, EachMissionIsWonByTheDeathOfItsOwnTargetsOnly) {
  const json scene = sceneOfAllTargets();
  ASSERT_EQ(byMission.size(), 30u);
  // Only missions with more than one target are listed. A mission missing here, such as 1 or 2, is
  // expected to have exactly one.
  const std::map<int, size_t> counts = {{3, 3}, {6, 3}, {8, 3}, {10, 3}, {13, 3}, {23, 3}, {28, 3}, {29, 3}, {30, 5},
                                        {7, 2}, {12, 2}, {14, 2}, {15, 2}, {18, 2}, {19, 2}, {21, 2}, {22, 2}, {25, 2},
                                        {26, 2}, {27, 2}};
  for (int mission = 1; mission <= 30; ++mission) {
    SCOPED_TRACE("mission " + std::to_string(mission));
    const auto& mine = byMission[mission];
    EXPECT_EQ(mine.size(), counts.count(mission) ? counts.at(mission) : 1u);
    // Both flags are statics and the previous round ended with them raised, so each round clears
    // them before loading.
    General::complete = General::damageOff = false;
    load(mission, scene);
    frame();  // the characters start alive
    // Every other mission's targets and all but the last of its own die.
    for (const auto& [other, names] : byMission)
      if (other != mission)
        for (const auto& n : names) kill(n);
    // Spares the last name. With one target the loop does nothing; with mission 30's five it kills
    // four, and the fifth death alone must bring the win.
    for (size_t k = 0; k + 1 < mine.size(); ++k) kill(mine[k]);
    frames(3);
    EXPECT_FALSE(General::complete);
    EXPECT_FALSE(General::damageOff);
    kill(mine.back());
    frame();
    EXPECT_TRUE(General::complete) << "in the first frame after the last death";
    EXPECT_TRUE(General::damageOff);
  }
}

TEST_F(CompletionRules, BombMissionsAreNotWonWhileTheBlastFlagIsUp) {
  const json scene = sceneOfAllTargets();
  // Mission 5 is the control: it is won with the flag up, while 4 and 11 must wait. Their targets
  // stay dead, so one frame after the flag drops is enough to win.
  for (int mission : {4, 11, 5}) {
    General::complete = false;
    load(mission, scene);
    frame();
    Mission4::explode = true;
    for (const auto& n : byMission[mission]) kill(n);
    frames(3);
    EXPECT_EQ(General::complete, mission == 5) << "mission " << mission;
    Mission4::explode = false;
    frame();
    EXPECT_TRUE(General::complete);
  }
}

TEST_F(CompletionRules, OutsideTheCampaignNothingIsEverWon) {
  const json scene = sceneOfAllTargets();
  // The values next to the valid range 1 to 30 on both sides, plus a negative one. With every
  // target dead, a wrong fallback to some mission would show up as a win.
  for (int mission : {0, 31, -1}) {
    load(mission, scene);
    frame();
    for (const auto& [m, names] : byMission)
      for (const auto& n : names) kill(n);
    frames(3);
    EXPECT_FALSE(General::complete) << mission;
  }
}

TEST_F(CompletionRules, AnEmptyReferenceNeverCountsAsDead) {
  json scene = sceneOfAllTargets();
  // Mission 2 has this single target, so treating an empty reference as dead would win the mission
  // at once.
  scene["objects"].back()["components"][0]["mission2Char"] = nullptr;
  load(2, scene);
  frames(3);
  EXPECT_FALSE(General::complete);
}

TEST_F(CompletionRules, SixLevelSceneIsWonByAnyOneDeadTarget) {
  json handler = {{"type", "Chapter1CompletionHandler"}};
  json objects = json::array();
  for (int level = 1; level <= 6; ++level) {
    const std::string name = "level" + std::to_string(level) + "Target";
    objects.push_back({{"name", name}, {"components", {{{"type", "CharacterGenericHandler"}}}}});
    handler[name] = "/" + name;
  }
  objects.push_back({{"name", "Rules"}, {"components", {handler}}});
  const json scene = {{"objects", objects}};
  // Each round kills a different single target, proving that one death is enough whichever level
  // it belongs to. Round 0 shows that the scene does not win by itself.
  for (int level = 0; level <= 6; ++level) {  // 0: nobody dies
    General::complete = false;
    load(17, scene);
    frames(2);
    if (level > 0) kill("level" + std::to_string(level) + "Target");
    frame();
    EXPECT_EQ(General::complete, level > 0) << "level " << level;
    // Unlike a win through MissionCompletionScript, this one leaves damageOff down.
    EXPECT_FALSE(General::damageOff);
  }
}

}  // namespace
}  // namespace chartest
