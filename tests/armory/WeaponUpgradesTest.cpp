// The upgrade panel: the pips of each kind by its stored level, the
// selection box's glide and stop, the highlight step, the space-key level,
// and the list trigger box.
#include <string>
#include <vector>

#include "armory/WeaponsUpgrasHandler.h"
#include "frontend/MenuFixture.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

using game::WeaponsUpgrasHandler;
using menutest::MenuTest;

namespace {

// Builds the JSON list of paths for one kind's five pips: "D" gives /Panel/D0 to /Panel/D4. The
// comma goes before each path except the first, so the list closes properly.
std::string pipRow(const std::string& kind) {
  std::string s = "[";
  for (int i = 0; i < 5; ++i) s += std::string(i ? ", " : "") + "\"/Panel/" + kind + std::to_string(i) + "\"";
  return s + "]";
}

// Builds the five pip objects that pipRow's paths point to, so both must number them alike. A
// comma follows each object, the last one too, so another object must come after this text in the
// scene.
std::string pipObjects(const std::string& kind) {
  std::string s;
  for (int i = 0; i < 5; ++i) s += R"({"name": ")" + kind + std::to_string(i) + R"("},)";
  return s;
}

// The four stops lie 3 apart in y, and the third is also 5 deep in z, so that a distance measured
// in the plane differs from the full one. The speed of 4 units a second gives 0.1 a frame, which
// the glide tests count on.
std::string upgradeScene() {
  return R"({"objects": [
  {"name": "Upgrades", "components": [{"type": "WeaponsUpgrasHandler", "speed": 4,
     "damageSelected": "/Panel/DamageOn", "rangeSelected": "/Panel/RangeOn",
     "stabilitySelected": "/Panel/StabilityOn", "zoomSelected": "/Panel/ZoomOn",
     "firstPoint": "/P1", "secondPoint": "/P2", "thirdPoint": "/P3", "fourthPoint": "/P4", "selectionBox": "/Box",
     "increasedDamage": "/Panel/DamageUp", "increasedRange": "/Panel/RangeUp",
     "increasedStability": "/Panel/StabilityUp", "increasedZoom": "/Panel/ZoomUp",
     "damageImages": )" + pipRow("D") + R"(, "rangeImages": )" + pipRow("R") + R"(,
     "stabilityImages": )" + pipRow("S") + R"(, "zoomImages": )" + pipRow("Z") + R"(}]},
  {"name": "P1", "position": [0, 0, 0]}, {"name": "P2", "position": [0, -3, 0]},
  {"name": "P3", "position": [0, -6, 5]}, {"name": "P4", "position": [0, -9, 0]},
  {"name": "Box", "position": [0, 0, 0]},
  {"name": "Panel", "children": [)" + pipObjects("D") + pipObjects("R") + pipObjects("S") + pipObjects("Z") + R"(
    {"name": "DamageOn"}, {"name": "RangeOn"}, {"name": "StabilityOn"}, {"name": "ZoomOn"},
    {"name": "DamageUp", "components": [{"type": "Text"}]}, {"name": "RangeUp", "components": [{"type": "Text"}]},
    {"name": "StabilityUp", "components": [{"type": "Text"}]}, {"name": "ZoomUp", "components": [{"type": "Text"}]}]}]})";
}

// Fixture that turns the panel's state into short strings, so that one comparison covers a whole
// row of pips or all the highlights together.
class UpgradePanel : public MenuTest {
 protected:
  void open() {
    load(upgradeScene(), 4, "Barracks");
    frames(1);
  }
  WeaponsUpgrasHandler& panel() { return comp<WeaponsUpgrasHandler>("/Upgrades"); }
  // Writes a shown pip as "o" and a hidden one as "-", from pip 0 on: two shown pips read "oo---".
  std::string pipsShown(const std::string& kind) {
    std::string s;
    for (int i = 0; i < 5; ++i) s += active("/Panel/" + kind + std::to_string(i)) ? "o" : "-";
    return s;
  }
  // Lists what is lit, in the fixed order of the kinds. The "On" marks are objects that are
  // switched active, while the "Up" texts keep their object and have the Text component enabled or
  // disabled, so the two are asked in different ways.
  std::string highlighted() {
    std::string s;
    for (const char* k : {"Damage", "Range", "Stability", "Zoom"}) {
      if (active(std::string("/Panel/") + k + "On")) s += std::string(k) + "On ";
      if (comp<platform::Text>(std::string("/Panel/") + k + "Up").enabled()) s += std::string(k) + "Up ";
    }
    return s;
  }
};

// Level 3 and rifle 4 are stored beforehand to show that opening overwrites both. The other kinds
// have no stored level, which reads as 0 and hides all five pips, just as the reset damage level
// does.
TEST_F(UpgradePanel, AVisitStartsAtDamageLevelZeroForRifleOneAndHidesEveryPipOfUnwrittenKinds) {
  profile.setInt("gun1damage", 3);
  profile.setInt("selectedgun", 4);
  open();
  EXPECT_EQ(profile.getInt("gun1damage"), 0);
  EXPECT_EQ(profile.getInt("selectedgun"), 1);
  EXPECT_EQ(panel().selectedUpgrade, 1);
  for (const char* kind : {"D", "R", "S", "Z"}) EXPECT_EQ(pipsShown(kind), "-----") << kind;
}

TEST_F(UpgradePanel, AStoredLevelHidesThePipsFromItsNumberOnNoneAtFiveOrBelowZero) {
  struct Case {
    int level;
    const char* pips;
  };
  // A level n from 0 to 4 hides pips n to 4, so level 2 leaves "oo---". From 5 up, or below 0, no
  // pip is hidden.
  const Case cases[] = {{0, "-----"}, {1, "o----"}, {2, "oo---"}, {3, "ooo--"},
                        {4, "oooo-"}, {5, "ooooo"}, {9, "ooooo"}, {-1, "ooooo"}};
  for (const Case& c : cases) {
    profile.setInt("gun1range", c.level);
    profile.setInt("gun1zoom", c.level);
    // The scene must be loaded anew for each level: pips are hidden and not shown again, so the
    // all-hidden row of level 0 would otherwise carry over.
    open();
    EXPECT_EQ(pipsShown("R"), c.pips) << c.level;
    EXPECT_EQ(pipsShown("Z"), c.pips) << c.level;
  }
}

// Lowering the level from 4 to 1 hides three more pips, and raising it to 5 brings none back. With
// rifle 2 selected, even level 0 hides nothing more.
TEST_F(UpgradePanel, PipsAreOnlyEverHiddenAndOnlyForRifleOne) {
  profile.setInt("gun1stability", 4);
  open();
  profile.setInt("gun1stability", 1);
  frames(1);
  EXPECT_EQ(pipsShown("S"), "o----");
  profile.setInt("gun1stability", 5);
  frames(1);
  EXPECT_EQ(pipsShown("S"), "o----");
  // Has to come after open, which sets the selected rifle back to 1.
  profile.setInt("selectedgun", 2);
  profile.setInt("gun1stability", 0);
  frames(1);
  EXPECT_EQ(pipsShown("S"), "o----");
}

TEST_F(UpgradePanel, TheBoxGlidesToTheChosenKindAndStopsOnceWithinOneInThePlane) {
  open();
  EXPECT_EQ(highlighted(), "DamageOn DamageUp ");
  panel().StabilityButton();
  EXPECT_TRUE(panel().move);
  // The full distance is the root of 6² + 5², about 7.8.
  frames(20);  // half a second at 4 units a second: 2 of the 7.8 to go
  const platform::Vec3 half = obj("/Box").transform().position();
  EXPECT_NEAR(glm::length(half), 2.0f, 1e-3f);
  // The highlight stays with the old kind while the box is under way.
  EXPECT_EQ(highlighted(), "DamageOn DamageUp ");
  // Two more seconds would cover 8 units, more than what is left, so the box has had time to stop.
  frames(80);
  EXPECT_FALSE(panel().move);
  EXPECT_EQ(highlighted(), "StabilityOn StabilityUp ");
  // It stops short: the distance measured in x and y (z ignored) fell to 1 or less.
  const platform::Vec3 end = obj("/Box").transform().position();
  EXPECT_LE(glm::length(platform::Vec2(end.x, end.y + 6.0f)), 1.0f);
  // The full distance is still above 1, which proves that z was left out: in the plane the box is
  // within 1 while about 1.3 remains in space.
  EXPECT_GT(glm::length(end - platform::Vec3(0, -6, 5)), 1.0f);
  frames(10);
  EXPECT_EQ(obj("/Box").transform().position(), end);
}

TEST_F(UpgradePanel, ChoosingTheKindTheBoxIsAlreadyAtHighlightsAtOnceWithoutMoving) {
  open();
  // Half a unit from the fourth stop at y = -9, so already within the stopping distance of 1.
  obj("/Box").transform().setPosition({0, -9.5f, 0});
  panel().ZoomButton();
  frames(1);
  EXPECT_EQ(highlighted(), "ZoomOn ZoomUp ");
  EXPECT_FALSE(panel().move);
  EXPECT_NEAR(obj("/Box").transform().position().y, -9.4f, 1e-4f);  // one frame's step at most
  frames(5);
  EXPECT_NEAR(obj("/Box").transform().position().y, -9.4f, 1e-4f);
}

// Opening set the level to 0, and one press raises it to 1. Level 1 would leave the first pip
// alone, but it was already hidden at level 0.
TEST_F(UpgradePanel, TheSpaceKeyRaisesTheDamageLevel) {
  open();
  engine->input().pressKey("space");
  frames(1);
  EXPECT_EQ(profile.getInt("gun1damage"), 1);
  EXPECT_EQ(pipsShown("D"), "-----");  // hidden pips stay hidden
}

class UpgradeListTrigger : public MenuTest {
 protected:
  // Set before the test loads its scene, since the entries are noticed by a trigger box and that
  // needs a physics world.
  UpgradeListTrigger() { engine->setPhysicsFactory(platform::makeBulletWorld); }
};

// The slot is a trigger without a body in the scene; the check component adds one. Entries are
// told apart by object name: Title fits no kind and changes nothing, while rangeUpgradeUnselected
// selects kind 2. Both start well outside the box and are moved in one at a time.
TEST_F(UpgradeListTrigger, TheBoxGetsAWeightlessBodyAndTheEntryEnteringItIsChosen) {
  load(R"({"objects": [
    {"name": "Upgrades", "components": [{"type": "WeaponsUpgrasHandler",
       "damageSelected": "/DamageOn", "rangeSelected": "/RangeOn", "stabilitySelected": "/StabilityOn", "zoomSelected": "/ZoomOn"}]},
    {"name": "DamageOn"}, {"name": "RangeOn"}, {"name": "StabilityOn"}, {"name": "ZoomOn"},
    {"name": "Slot", "components": [{"type": "BoxCollider", "isTrigger": true},
       {"type": "UpgradeColliderCheck", "upgradeScript": "/Upgrades", "thisCollider": "/Slot"}]},
    {"name": "Title", "position": [3, 0, 0], "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]},
    {"name": "rangeUpgradeUnselected", "position": [6, 0, 0], "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]}]})");
  frames(2);
  platform::Rigidbody* body = obj("/Slot").getComponent<platform::Rigidbody>();
  // Stops here if no body was added, because the next line reads through the pointer.
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->useGravity);
  auto& panel = comp<WeaponsUpgrasHandler>("/Upgrades");
  obj("/Title").transform().setPosition({0, 0, 0});
  frames(2);
  EXPECT_EQ(panel.selectedUpgrade, 1);
  // Title is still in the box at this point, so the newly entering entry must be chosen even when
  // the box is not empty.
  obj("/rangeUpgradeUnselected").transform().setPosition({0.2f, 0, 0});
  frames(2);
  EXPECT_EQ(panel.selectedUpgrade, 2);
  EXPECT_TRUE(panel.move);
  EXPECT_FALSE(active("/DamageOn"));
  EXPECT_TRUE(active("/RangeOn"));
  // Six frames, 0.15 s, have passed; under gravity the slot would have dropped by about 0.1, far
  // more than the tolerance.
  EXPECT_NEAR(obj("/Slot").transform().position().y, 0.0f, 1e-4f);  // no gravity
}

}  // namespace
