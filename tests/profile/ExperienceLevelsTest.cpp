// Experience points turning into levels on the menu screens: the threshold
// table with its gap between levels 19 and 20, one level per frame, and the
// caption and bar of the same frame.
#include <gtest/gtest.h>

#include "frontend/MenuFixture.h"
#include "frontend/TopBar.h"
#include "platform/ui/Image.h"
#include "profile/ExperienceLevels.h"

namespace {

using game::ExperienceLevels;
using menutest::MenuTest;

TEST(ExperienceThresholds, FollowTheTableWithNoLevelAtFourHundred) {
  struct Row {
    int level, threshold;
  } rows[] = {{1, 20},   {2, 40},   {10, 200}, {18, 360}, {19, 380}, {20, 420}, {21, 440},
              {29, 600}, {30, 1000}, {31, 1000}, {500, 1000}};
  for (const Row& r : rows) EXPECT_EQ(ExperienceLevels::threshold(r.level, 77), r.threshold) << r.level;
  for (int level = 1; level < 200; ++level) EXPECT_NE(ExperienceLevels::threshold(level, 0), 400) << level;
  // Levels 0 and below keep whatever threshold the screen had.
  for (int level : {0, -1, -40}) EXPECT_EQ(ExperienceLevels::threshold(level, 77), 77) << level;
}

const char* kBarScene = R"({"objects": [
  {"name": "Bar", "components": [{"type": "TopBar", "xpBar": "/Xp", "experienceText": "/Caption",
     "gold": "/Gold", "cash": "/Cash"}]},
  {"name": "Xp", "components": [{"type": "Image", "fillAmount": 0.5}]},
  {"name": "Caption", "components": [{"type": "Text"}]},
  {"name": "Gold", "components": [{"type": "Text"}]},
  {"name": "Cash", "components": [{"type": "Text"}]}]})";

class Experience : public MenuTest {
 protected:
  void open(int level, int xp) {
    profile.setInt("xplevel", level);
    profile.setInt("xp", xp);
    load(kBarScene);
  }
  int level() { return profile.getInt("xplevel"); }
  int xp() { return profile.getInt("xp"); }
  int threshold() { return comp<game::TopBar>("/Bar").maxXpPoints; }
  float fill() { return comp<platform::Image>("/Xp").fillAmount; }
};

TEST_F(Experience, OneFrameClimbsAtMostOneLevel) {
  struct Case {
    int level, xp;
    int levelAfter, xpAfter, thresholdAfter;  // after the first frame
  } cases[] = {
      {0, 0, 1, 0, 0},         // fresh profile: the first frame is free
      {1, 50, 2, 30, 20},      // the old threshold was spent
      {1, 19, 1, 19, 20},      // one short
      {1, 20, 2, 0, 20},       // exactly the threshold counts
      {19, 380, 20, 0, 380},
      {20, 419, 20, 419, 420},
      {29, 600, 30, 0, 600},
      {30, 999, 30, 999, 1000},
      {-1, 0, 0, 0, 0},        // below zero: two free frames to level 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " xp " << c.xp);
    open(c.level, c.xp);
    frames(1);
    EXPECT_EQ(level(), c.levelAfter);
    EXPECT_EQ(xp(), c.xpAfter);
    EXPECT_EQ(threshold(), c.thresholdAfter);
    EXPECT_EQ(text("/Caption"), "Level " + std::to_string(c.levelAfter));
  }
}

TEST_F(Experience, AFreshProfileReachesLevelOneWithAnEmptyBar) {
  open(0, 0);
  frames(1);
  EXPECT_EQ(text("/Caption"), "Level 1");
  EXPECT_FLOAT_EQ(fill(), 0.0f);
  frames(1);
  EXPECT_EQ(threshold(), 20);
  EXPECT_EQ(level(), 1);
}

TEST_F(Experience, ALevelUpFrameShowsNewPointsOverTheOldThreshold) {
  open(1, 50);
  frames(1);
  EXPECT_FLOAT_EQ(fill(), 1.0f);  // the widget shows at most a full bar
  EXPECT_FLOAT_EQ(comp<game::TopBar>("/Bar").temp, 1.5f);
  frames(1);
  EXPECT_EQ(level(), 2);
  EXPECT_EQ(threshold(), 40);
  EXPECT_FLOAT_EQ(fill(), 0.75f);
}

TEST_F(Experience, ALargeGainClimbsOneLevelPerFrame) {
  open(1, 20 + 40 + 60 + 5);
  frames(1);
  EXPECT_EQ(level(), 2);
  frames(1);
  EXPECT_EQ(level(), 3);
  frames(1);
  EXPECT_EQ(level(), 4);
  EXPECT_EQ(xp(), 5);
  frames(3);
  EXPECT_EQ(level(), 4);
  EXPECT_EQ(threshold(), 80);
}

TEST_F(Experience, TheBalancesShowAsPlainIntegers) {
  profile.setInt("gold", 12345);
  profile.setInt("cash", -7);
  open(1, 0);
  frames(1);
  EXPECT_EQ(text("/Gold"), "12345");
  EXPECT_EQ(text("/Cash"), "-7");
}

}  // namespace
