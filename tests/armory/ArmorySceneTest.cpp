// The 3D armory: locks and buttons by ownership, the list glide, inspect
// mode in and out, the buy panel's texts, the list trigger box, and the
// turning pivot and display rifles.
#include <cmath>
#include <string>

#include "armory/WeaponSelectionCameraRotate.h"
#include "armory/WeaponSelectionSceneNew.h"
#include "frontend/MenuFixture.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

using game::WeaponSelectionCameraRotate;
using game::WeaponSelectionSceneNew;
using menutest::MenuTest;

namespace {

// Components refer to objects by path, so renaming an object means changing each path to it. Entry
// n of guns and of selectedGunsImages belongs to rifle n, counted from 1. The distances set the
// timings below: the stand has 10 units to travel, the camera 3, from z 5 to z 2. The list starts
// at 0.85, and Upgrades, Close and BuyPanel start inactive.
const char* kArmoryScene = R"({"objects": [
  {"name": "Armory", "components": [{"type": "WeaponSelectionSceneNew",
     "cash": "/Ui/Cash", "gold": "/Ui/Gold",
     "guns": ["/Stand/G1", "/Stand/G2", "/Stand/G3", "/Stand/G4", "/Stand/G5", "/Stand/G6"],
     "selectedGunsImages": ["/Ui/List/H1", "/Ui/List/H2", "/Ui/List/H3", "/Ui/List/H4", "/Ui/List/H5", "/Ui/List/H6"],
     "weaponsPanel": "/Ui/List", "weaponScroll": "/Ui/List",
     "upgradePanel": "/Ui/Upgrades", "mainPanel": "/Ui/Main",
     "animationCloseButton": "/Ui/Close", "animationButton": "/Ui/Inspect",
     "cameraInitailPoint": "/StandHome", "cameraFocusedPoint": "/StandClose", "gunsAndAmbiance": "/Stand",
     "initialCamera": "/Pivot/Camera", "focusedCamera": "/CameraClose", "initcameraPoint": "/CameraHome",
     "lock2": "/Ui/Lock2", "lock3": "/Ui/Lock3", "lock4": "/Ui/Lock4", "lock5": "/Ui/Lock5", "lock6": "/Ui/Lock6",
     "equipButton": "/Ui/Equip", "upgradeButton": "/Ui/Upgrade", "BuyButton": "/Ui/Buy",
     "gun2Img": "tac", "gun3Img": "xm", "gun4Img": "chey", "gun5Img": "dmr", "gun6Img": "dsr",
     "buyImage": "/Ui/BuyPanel/Picture", "cashPrice": "/Ui/BuyPanel/Cash", "goldPrice": "/Ui/BuyPanel/Gold",
     "BuyTitleText": "/Ui/BuyPanel/Title", "buyPanel": "/Ui/BuyPanel", "cameraRotatePoint": "/Pivot"}]},
  {"name": "Stand", "position": [0, 0, 0], "children": [
    {"name": "G1"}, {"name": "G2"}, {"name": "G3"}, {"name": "G4"}, {"name": "G5"}, {"name": "G6"}]},
  {"name": "StandHome", "position": [0, 0, 0]},
  {"name": "StandClose", "position": [0, 0, -10]},
  {"name": "Pivot", "components": [{"type": "WeaponSelectionCameraRotate"}], "children": [
    {"name": "Camera", "position": [0, 1, 5]}]},
  {"name": "CameraHome", "position": [0, 1, 5], "rotation": [0, 0, 0]},
  {"name": "CameraClose", "position": [0, 1, 2]},
  {"name": "Ui", "children": [
    {"name": "Cash", "components": [{"type": "Text"}]}, {"name": "Gold", "components": [{"type": "Text"}]},
    {"name": "List", "components": [{"type": "Scrollbar", "value": 0.85}], "children": [
      {"name": "H1"}, {"name": "H2"}, {"name": "H3"}, {"name": "H4"}, {"name": "H5"}, {"name": "H6"}]},
    {"name": "Upgrades", "active": false, "components": [{"type": "AnimatedPanel"}]},
    {"name": "Main", "components": [{"type": "AnimatedPanel"}]},
    {"name": "Close", "active": false}, {"name": "Inspect"},
    {"name": "Lock2"}, {"name": "Lock3"}, {"name": "Lock4"}, {"name": "Lock5"}, {"name": "Lock6"},
    {"name": "Equip"}, {"name": "Upgrade"}, {"name": "Buy"},
    {"name": "BuyPanel", "active": false, "components": [{"type": "AnimatedPanel"}], "children": [
      {"name": "Picture", "components": [{"type": "Image"}]}, {"name": "Cash", "components": [{"type": "Text"}]},
      {"name": "Gold", "components": [{"type": "Text"}]}, {"name": "Title", "components": [{"type": "Text"}]}]}]}]})";

class ArmoryScene : public MenuTest {
 protected:
  // Runs one frame after loading, so each test starts from a scene that has already updated once.
  void open() {
    load(kArmoryScene, 4, "Barracks");
    frames(1);
  }
  WeaponSelectionSceneNew& armory() { return comp<WeaponSelectionSceneNew>("/Armory"); }
  float list() { return comp<platform::Scrollbar>("/Ui/List").value; }
  platform::Vec3 at(const std::string& path) { return obj(path).transform().position(); }
};

TEST_F(ArmoryScene, LocksAndButtonsFollowOwnershipOfTheShownRifle) {
  struct Case {
    int rifle, owned;
    bool lock, equipAndUpgrade, buy;
  };
  // Only the value 1 counts as owned: rifle 6 with 2 is locked and offered for sale just like an
  // unowned one.
  const Case cases[] = {
      {1, 0, false, true, false},  // rifle 1 is always there
      {3, 1, false, true, false}, {3, 0, true, false, true}, {6, 1, false, true, false}, {6, 2, true, false, true},
  };
  for (const Case& c : cases) {
    // Clears the row before, whose rifle would otherwise still be owned.
    profile.deleteAll();
    profile.setInt("gun" + std::to_string(c.rifle), c.owned);
    open();
    armory().selectedGun = c.rifle;
    frames(1);
    // Rifle 1 has no lock object in the scene to ask about.
    if (c.rifle > 1) {
      EXPECT_EQ(active("/Ui/Lock" + std::to_string(c.rifle)), c.lock) << c.rifle;
    }
    EXPECT_EQ(active("/Ui/Equip"), c.equipAndUpgrade) << c.rifle << " owned " << c.owned;
    EXPECT_EQ(active("/Ui/Upgrade"), c.equipAndUpgrade) << c.rifle;
    EXPECT_EQ(active("/Ui/Buy"), c.buy) << c.rifle;
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(active("/Stand/G" + std::to_string(n)), n == c.rifle);
  }
}

TEST_F(ArmoryScene, TheBalancesShowEveryFrame) {
  open();
  // Written after the scene has opened, so a balance read only at loading would still show the old
  // figures.
  profile.setInt("cash", 1234);
  profile.setInt("gold", 56);
  frames(1);
  EXPECT_EQ(text("/Ui/Cash"), "1234");
  EXPECT_EQ(text("/Ui/Gold"), "56");
}

TEST_F(ArmoryScene, TheListGlidesToTheRifleChosenAndAnotherChoiceRedirectsIt) {
  open();
  armory().Gun4Button();
  // The tests run 40 frames a second, so 20 frames move the list by 0.25, from 0.85 to 0.6. It has
  // not arrived yet, hence buttonPressed is still true.
  frames(20);  // half a second at 0.5 per second
  EXPECT_NEAR(list(), 0.85f - 0.25f, 1e-3f);
  EXPECT_TRUE(armory().buttonPressed);
  // The new choice starts from 0.6, where the list is now. The way to 0.675 is 0.075, which takes
  // 6 frames at 0.0125 each.
  armory().Gun2Button();
  frames(6);
  EXPECT_NEAR(list(), 0.675f, 1e-3f);
  // Further frames must not carry the list past its target, and arrival is what clears
  // buttonPressed.
  frames(2);
  EXPECT_FLOAT_EQ(list(), 0.675f);
  EXPECT_FALSE(armory().buttonPressed);
  EXPECT_EQ(armory().selectedGun, 2);
}

TEST_F(ArmoryScene, InspectModeMovesStandAndCameraInAndLeavingTurnsBackFromWhereTheyAre) {
  open();
  armory().AnimationButton();
  EXPECT_TRUE(WeaponSelectionCameraRotate::inspectBool);
  EXPECT_TRUE(active("/Ui/Close"));
  EXPECT_FALSE(active("/Ui/Inspect"));
  // One second: the stand covers 5 of its 10 units and is caught halfway, while the camera has
  // finished its 3.
  frames(40);  // the main panel has finished hiding
  EXPECT_FALSE(active("/Ui/Main"));
  EXPECT_NEAR(at("/Stand").z, -5.0f, 1e-3f);  // 5 units a second
  EXPECT_NEAR(at("/Pivot/Camera").z, 2.0f, 1e-3f);  // arrived
  armory().AnimationCloseFunction();
  EXPECT_FALSE(WeaponSelectionCameraRotate::inspectBool);
  EXPECT_TRUE(active("/Ui/Main"));
  EXPECT_TRUE(active("/Ui/Inspect"));
  EXPECT_TRUE(active("/Ui/Close"));  // keeps its state
  // Half a second back at the same speed, from -5 to -2.5. A return that started from the far
  // point at -10 would be elsewhere.
  frames(20);
  EXPECT_NEAR(at("/Stand").z, -2.5f, 1e-3f);
  // The stand needs only 20 of these 30 frames; the rest show that it stops at home and does not
  // overshoot.
  frames(30);
  EXPECT_NEAR(at("/Stand").z, 0.0f, 1e-4f);
  EXPECT_NEAR(at("/Pivot/Camera").z, 5.0f, 1e-4f);
  // movingOut stays true after arrival, so it tells the direction chosen last and not that
  // something is still moving.
  EXPECT_FALSE(armory().movingIn());
  EXPECT_TRUE(armory().movingOut());
}

TEST_F(ArmoryScene, LeavingInspectModeTurnsThePivotBackAtTwoHundredDegreesASecond) {
  open();
  armory().AnimationButton();
  obj("/Pivot").transform().setEulerAngles({0, 90, 0});
  WeaponSelectionCameraRotate::inspectBool = false;  // hold the pivot still for the measurement
  armory().AnimationCloseFunction();
  // 90 degrees less 50 leaves 40.
  frames(10);  // a quarter second: 50 degrees
  EXPECT_NEAR(obj("/Pivot").transform().eulerAngles().y, 40.0f, 0.05f);
  // Another 50 degrees would pass the rest position, so the turn has to end at 0 and not at -10.
  frames(10);
  EXPECT_NEAR(obj("/Pivot").transform().eulerAngles().y, 0.0f, 0.05f);
}

TEST_F(ArmoryScene, TheBuyPanelShowsTheHundredPricesAndTheRiflesLabel) {
  struct Case {
    int rifle;
    const char* picture;
    const char* label;
  };
  const Case cases[] = {{2, "tac", "TAC330"}, {3, "xm", "XM500"}, {4, "chey", "CHEYATAM200"},
                        {5, "dmr", "DMR500"}, {6, "dsr", "DSR50"}};
  open();
  armory().BuyButtonFunction();  // rifle 1: nothing
  EXPECT_FALSE(active("/Ui/BuyPanel"));
  // The panel is not closed between rows, so after the first one the picture, prices and label are
  // what show that each press refreshed it.
  for (const Case& c : cases) {
    armory().selectedGun = c.rifle;
    armory().BuyButtonFunction();
    EXPECT_TRUE(active("/Ui/BuyPanel"));
    EXPECT_EQ(comp<platform::Image>("/Ui/BuyPanel/Picture").sprite, c.picture);
    EXPECT_EQ(text("/Ui/BuyPanel/Cash"), "100");
    EXPECT_EQ(text("/Ui/BuyPanel/Gold"), "100");
    EXPECT_EQ(text("/Ui/BuyPanel/Title"), c.label);
  }
  // Opening the panel, even for the last rifle, buys nothing.
  EXPECT_EQ(profile.getInt("gun6"), 0);
}

TEST_F(ArmoryScene, UpgradesSwapThePanelWithTheList) {
  open();
  // The swap into the upgrades shows at once, with no frame in between.
  armory().UpgradesButton();
  EXPECT_TRUE(active("/Ui/Upgrades"));
  EXPECT_FALSE(active("/Ui/List"));
  frames(20);
  armory().BackFromUpgrade();
  // On the way back the upgrade panel hides over time, so frames must pass before it is inactive.
  frames(20);
  EXPECT_FALSE(active("/Ui/Upgrades"));
  EXPECT_TRUE(active("/Ui/List"));
}

TEST_F(ArmoryScene, ThePivotCreepsAndFollowsTheRotPadOnlyInInspectMode) {
  open();
  // Outside inspect mode the pivot has to stay exactly at this angle.
  const float yaw0 = obj("/Pivot").transform().localEulerAngles().y;
  frames(4);
  EXPECT_FLOAT_EQ(obj("/Pivot").transform().localEulerAngles().y, yaw0);
  WeaponSelectionCameraRotate::inspectBool = true;
  // The expected 2.1 degrees are the pad's 2.0 and 0.1 of creep, for a single physics step.
  engine->input().setPadAxes("rot", 2.0f, 0.0f);
  frames(1);  // one physics step in this frame
  EXPECT_NEAR(obj("/Pivot").transform().localEulerAngles().y, 2.1f, 1e-3f);
  const platform::Vec3 e = obj("/Pivot").transform().localEulerAngles();
  // fmod lets an angle reported as 360 count as 0.
  EXPECT_NEAR(std::fmod(e.x, 360.0f), 0.0f, 1e-3f);
  EXPECT_NEAR(std::fmod(e.z, 360.0f), 0.0f, 1e-3f);
}

TEST_F(ArmoryScene, ABackLoadsTheMainMenu) {
  open();
  armory().BackToMain();
  // The index is read after a frame has passed, which gives the requested scene time to come in.
  frames(1);
  EXPECT_EQ(engine->scene()->index(), 0);
}

// The list trigger box needs a physics world that reports contacts.
class ArmoryListTrigger : public MenuTest {
 protected:
  // Set in the constructor, ahead of the load in the test body, so that the scene is built with
  // this world.
  ArmoryListTrigger() { engine->setPhysicsFactory(platform::makeBulletWorld); }
};

TEST_F(ArmoryListTrigger, AnEntrySlidingIntoTheBoxBecomesTheShownRifleOthersAreIgnored) {
  // The armory gets its highlight images and no other reference, so it has to run with the rest
  // unset. Banner and Xm500_Unselected start away from Slot, which leaves the trigger empty during
  // the first frame.
  load(R"({"objects": [
    {"name": "Armory", "components": [{"type": "WeaponSelectionSceneNew",
       "selectedGunsImages": ["/H1", "/H2", "/H3", "/H4", "/H5", "/H6"]}]},
    {"name": "H1"}, {"name": "H2"}, {"name": "H3"}, {"name": "H4"}, {"name": "H5"}, {"name": "H6"},
    {"name": "Slot", "components": [{"type": "BoxCollider", "isTrigger": true},
       {"type": "WeaponColliderCheck", "weaponScript": "/Armory", "thisCollider": "/Slot"}]},
    {"name": "Banner", "position": [3, 0, 0], "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]},
    {"name": "Xm500_Unselected", "position": [6, 0, 0], "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]}]})");
  frames(1);
  auto& armory = comp<WeaponSelectionSceneNew>("/Armory");
  // Banner touches the box but is no rifle entry, so the choice stays at rifle 1.
  obj("/Banner").transform().setPosition({0, 0, 0});
  frames(2);
  EXPECT_EQ(armory.selectedGun, 1);
  EXPECT_FALSE(armory.buttonPressed);
  // Banner is still in the box when the entry arrives, and must not keep it from being noticed.
  // The entry for the XM500 selects rifle 3.
  obj("/Xm500_Unselected").transform().setPosition({0.2f, 0, 0});
  frames(2);
  EXPECT_EQ(armory.selectedGun, 3);
  // The highlight follows the choice: H3 alone is active.
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(active("/H" + std::to_string(n)), n == 3) << n;
}

}  // namespace
