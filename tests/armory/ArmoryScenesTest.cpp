// The armory's scene files: the rifle catalogue of the hand-over scene
// (bought with the buttons, equipped, left through the loading overlay) and
// the 3D armory kept in the barracks.
#include <memory>

#include "armory/WeaponSelection.h"
#include "armory/WeaponSelectionCameraRotate.h"
#include "armory/WeaponSelectionSceneNew.h"
#include "frontend/MainMenu.h"
#include "frontend/MenuFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using menutest::MenuTest;

namespace {

class ArmoryScenes : public MenuTest {
 protected:
  // These tests play on the game's own scene files.
  ArmoryScenes() : MenuTest(menutest::sceneDir()) {}
};

TEST_F(ArmoryScenes, TheCatalogueSellsRifleOneForCashAndEquipsIt) {
  profile.setInt("cash", 1500);
  profile.setInt("ingamesniper", 2);
  game::MainMenu::leveltoload = 1;
  engine->loadSceneNow(1);
  frames(3);
  ASSERT_TRUE(active("/Catalogue"));
  const std::string p = "/Catalogue/Canvas/";
  EXPECT_EQ(text(p + "Panel/Name"), "XM-109");
  EXPECT_FLOAT_EQ(comp<platform::Image>(p + "Panel/Damage/Fill").fillAmount, 0.3f);
  press(p + "Panel/BuyOpen");
  EXPECT_TRUE(active(p + "Buy"));
  EXPECT_EQ(text(p + "Buy/CashRow/Price"), "1000");
  EXPECT_EQ(text(p + "Buy/GoldRow/Price"), "20");
  press(p + "Buy/GoldRow/Buy");
  EXPECT_EQ(text(p + "CantBuy/Text"), "NOT ENOUGH GOLD!!!");
  press(p + "Buy/CashRow/Buy");
  EXPECT_EQ(profile.getInt("gun1"), 1);
  EXPECT_EQ(profile.getInt("cash"), 500);
  EXPECT_FALSE(active(p + "Buy"));
  EXPECT_FALSE(active("/Catalogue/Strip/G1/Lock"));
  press(p + "Panel/Equip");
  EXPECT_EQ(profile.getInt("ingamesniper"), 1);
  EXPECT_TRUE(active(p + "Panel/Equipped"));
}

TEST_F(ArmoryScenes, TheCatalogueStripButtonShowsTheNextRifle) {
  game::MainMenu::leveltoload = 1;
  engine->loadSceneNow(1);
  frames(3);
  press("/Catalogue/Canvas/Panel/NextGun");
  frames(20);
  EXPECT_EQ(game::WeaponSelection::selectedGun, 2);
  EXPECT_EQ(text("/Catalogue/Canvas/Panel/Name"), "TAC-330");
  EXPECT_TRUE(active("/Catalogue/Strip/G2"));
  EXPECT_FALSE(active("/Catalogue/Strip/G1"));
}

TEST_F(ArmoryScenes, TheCatalogueBackReturnsToTheMenuUnderItsOverlay) {
  game::MainMenu::leveltoload = 1;
  engine->loadSceneNow(1);
  frames(3);
  press("/Catalogue/Canvas/Back");
  EXPECT_EQ(game::MainMenu::leveltoload, 0);
  EXPECT_TRUE(active("/Catalogue/Canvas/Loading"));
  frames(3);
  EXPECT_EQ(engine->scene()->index(), 0);
}

TEST_F(ArmoryScenes, TheBarracksOpensTheThreeDArmoryWithItsListInspectAndUpgrades) {
  profile.setInt("gun3", 1);
  engine->loadSceneNow(4);
  frames(1);
  press("/Canvas/MapPanel/Armory");
  frames(1);
  EXPECT_FALSE(active("/Canvas"));
  ASSERT_TRUE(active("/Armory3D"));
  const std::string p = "/Armory3D/Canvas/Main/";
  press(p + "List/Entry3");
  EXPECT_TRUE(active("/Armory3D/GunsAndAmbiance/Rifles/G3"));
  EXPECT_FALSE(active(p + "List/Entry3/Lock"));
  EXPECT_TRUE(active(p + "Upgrade"));
  press(p + "List/Entry4");
  EXPECT_TRUE(active(p + "Buy"));
  press(p + "Buy");
  EXPECT_EQ(text("/Armory3D/Canvas/BuyPanel/Title"), "CHEYATAM200");
  press(p + "Inspect");
  EXPECT_TRUE(game::WeaponSelectionCameraRotate::inspectBool);
  frames(40);
  EXPECT_TRUE(active("/Armory3D/Canvas/Close"));
  press("/Armory3D/Canvas/Close");
  EXPECT_FALSE(game::WeaponSelectionCameraRotate::inspectBool);
  press(p + "List/Entry1");
  frames(20);
  press(p + "Upgrade");
  frames(20);
  EXPECT_TRUE(active(p + "Upgrades"));
  press(p + "Upgrades/Zoom/Button");
  frames(20);
  EXPECT_TRUE(active(p + "Upgrades/Zoom/Button/Selected"));
  EXPECT_FALSE(active(p + "Upgrades/Damage/Button/Selected"));
  EXPECT_EQ(profile.getInt("gun1damage"), 0);
  press(p + "Back");
  frames(1);
  EXPECT_EQ(engine->scene()->index(), 0);
}

}  // namespace
