// The armory's scene files: the rifle catalogue of the hand-over scene
// (bought with the buttons, equipped, left through the loading overlay) and
// the 3D armory kept in the barracks.
#include <functional>
#include <memory>

#include "armory/WeaponSelection.h"
#include "armory/WeaponsUpgrasHandler.h"
#include "armory/WeaponSelectionCameraRotate.h"
#include "armory/WeaponSelectionSceneNew.h"
#include "frontend/MainMenu.h"
#include "frontend/MenuFixture.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "platform/view/Shape.h"

using menutest::MenuTest;

namespace {

// Fixture for tests that walk the shipped scenes through their buttons, so the object paths and
// texts used below must match those files. Scenes are loaded by index: 1 is the catalogue, 4 the
// barracks and 0 the main menu.
class ArmoryScenes : public MenuTest {
 protected:
  // These tests play on the game's own scene files.
  ArmoryScenes() : MenuTest(menutest::sceneDir()) {}
};

// Plays one whole purchase: gold is tried and refused, cash is accepted, then the rifle is
// equipped. The order matters, since Equip works for an owned rifle.
TEST_F(ArmoryScenes, TheCatalogueSellsRifleOneForCashAndEquipsIt) {
  // 1500 covers the cash price of 1000 and leaves 500. No gold is stored, so the price of 20 gold
  // can't be met.
  profile.setInt("cash", 1500);
  // Rifle 2 is carried at the start, so the 1 read after pressing Equip must come from that press.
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
  // The refused gold purchase must not block this one: the cash row is pressed while the refusal
  // message is still fresh.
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
  // A frame is 1/40 s, so this is half a second, enough for the quarter-second strip movement to
  // finish and the next rifle to be shown.
  frames(20);
  EXPECT_EQ(game::WeaponSelection::selectedGun, 2);
  EXPECT_EQ(text("/Catalogue/Canvas/Panel/Name"), "TAC-330");
  EXPECT_TRUE(active("/Catalogue/Strip/G2"));
  EXPECT_FALSE(active("/Catalogue/Strip/G1"));
}

TEST_F(ArmoryScenes, TheCatalogueBackReturnsToTheMenuUnderItsOverlay) {
  // Set to 1 beforehand so that the 0 checked after Back is known to come from the button. The
  // member is static and outlives the scene.
  game::MainMenu::leveltoload = 1;
  engine->loadSceneNow(1);
  frames(3);
  press("/Catalogue/Canvas/Back");
  EXPECT_EQ(game::MainMenu::leveltoload, 0);
  EXPECT_TRUE(active("/Catalogue/Canvas/Loading"));
  frames(3);
  EXPECT_EQ(engine->scene()->index(), 0);
}

// One long visit in which each step builds on the one before: list, buy panel, inspect view,
// upgrade panel and back to the menu. Rifle 3 is stored as owned and rifle 4 is not, which gives
// one entry with the Upgrade button and one with Buy.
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
  // One second at 1/40 s a frame, to let the inspect view come up before its Close button is
  // expected.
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
  // Pressing a kind selects it without raising a level: the damage level still reads 0 after Zoom
  // was chosen.
  EXPECT_EQ(profile.getInt("gun1damage"), 0);
  press(p + "Back");
  frames(1);
  EXPECT_EQ(engine->scene()->index(), 0);
}

// The 3D armory's lists on the real scene file, with the physics world the
// game runs: scrolling slides entries through the fixed trigger boxes.
class ArmoryListScrolling : public ArmoryScenes {
 protected:
  // The factory is set in the constructor so that it is in place before openArmory loads a scene.
  // The list's choice depends on trigger boxes, which need a physics world to report what enters
  // them.
  ArmoryListScrolling() { engine->setPhysicsFactory(platform::makeBulletWorld); }

  const std::string p = "/Armory3D/Canvas/Main/";

  // Enters by way of the barracks button, as a player does, and ends with rifle 1 shown. The extra
  // frames let the list and its triggers take up their first state.
  void openArmory() {
    profile.setInt("gun3", 1);
    engine->loadSceneNow(4);
    frames(1);
    press("/Canvas/MapPanel/Armory");
    frames(3);
  }
  game::WeaponSelectionSceneNew& armory() { return comp<game::WeaponSelectionSceneNew>("/Armory3D/Armory"); }
  game::WeaponsUpgrasHandler& upgrades() { return comp<game::WeaponsUpgrasHandler>(p + "Upgrades"); }
  // As the player dragging the handle, then time for the list to settle.
  void scrollTo(const std::string& bar, float value) {
    // A failed ASSERT leaves this helper and not the test that called it, so the checks after the
    // call still run and may fail as well.
    ASSERT_TRUE(comp<platform::Scrollbar>(bar).scroll(value));
    frames(30);
  }
  // Writes the value directly, with no demand that a drag is accepted. It serves a bar whose panel
  // is closed, where the point is that the value changes and the choice does not.
  void setHidden(const std::string& bar, float value) {
    comp<platform::Scrollbar>(bar).setValue(value);
    frames(30);
  }
  // Checks that the selection, the highlight and the 3D model agree. For n = 3, Entry3's highlight
  // and G3 must be active and those of the other five rifles inactive, so a leftover from the
  // previous choice fails too.
  void expectShownRifle(int n) {
    EXPECT_EQ(armory().selectedGun, n);
    for (int i = 1; i <= 6; ++i) {
      const std::string entry = p + "List/Entry" + std::to_string(i);
      EXPECT_EQ(active(entry + "/Highlight"), i == n) << entry;
      EXPECT_EQ(active("/Armory3D/GunsAndAmbiance/Rifles/G" + std::to_string(i)), i == n) << i;
    }
  }
};

TEST_F(ArmoryListScrolling, ScrollingTheRifleListSelectsTheEntryInTheBoxAndGapsKeepTheChoice) {
  openArmory();
  expectShownRifle(1);
  const std::string bar = p + "List/Scroll";
  // The order jumps in both directions and over several entries, then ends at rifle 1 again, so a
  // choice that works just for neighbours or one direction would show up.
  for (int n : {3, 6, 2, 5, 4, 1}) {
    scrollTo(bar, game::WeaponSelectionSceneNew::listPosition(n));
    expectShownRifle(n);
  }
  // Between two entries nothing is in the box: the last choice stays.
  scrollTo(bar, game::WeaponSelectionSceneNew::listPosition(3));
  // The mean of two neighbouring positions puts the box between entries 3 and 4. Rifle 3 was
  // scrolled to first because the loop ended on rifle 1, so a kept 3 can't be confused with a fall
  // back to the start.
  scrollTo(bar, (game::WeaponSelectionSceneNew::listPosition(3) + game::WeaponSelectionSceneNew::listPosition(4)) / 2);
  EXPECT_EQ(armory().selectedGun, 3);
}

TEST_F(ArmoryListScrolling, APressedRifleGlidesTheListThereWithoutTheEntriesPassedOnTheWayTakingOver) {
  openArmory();
  press(p + "List/Entry5");
  // 3.75 seconds, long enough for the glide from entry 1 to entry 5. Entries 2 to 4 pass through
  // the box on the way and must not take the choice.
  frames(150);
  expectShownRifle(5);
  // The flag must be down again once the glide has ended.
  EXPECT_FALSE(armory().buttonPressed);
  EXPECT_NEAR(comp<platform::Scrollbar>(p + "List/Scroll").value, game::WeaponSelectionSceneNew::listPosition(5),
              1e-4f);
}

TEST_F(ArmoryListScrolling, ScrollingTheKindListChoosesTheKindOnlyWhileTheUpgradePanelIsOpen) {
  openArmory();
  const std::string bar = p + "Upgrades/KindScroll";
  // Indexed by kind minus one: kind 1 is Damage and kind 4 is Zoom.
  const std::string selected[] = {"Damage", "Range", "Stability", "Zoom"};
  // Closed panel: its trigger is off, even if the hidden bar's value moves.
  setHidden(bar, 0.0f);
  EXPECT_EQ(upgrades().selectedUpgrade, 1);
  press(p + "Upgrade", 20);
  ASSERT_TRUE(active(p + "Upgrades"));
  // The bar runs from kind 1 at value 1 down to kind 4 at value 0, so the value is (4 - kind) / 3:
  // kind 3 sits at 1/3. The order 3, 1, 4, 2 makes each case a real change from the one before,
  // starting from kind 1.
  const struct {
    float value;
    int kind;
  } cases[] = {{1.0f / 3.0f, 3}, {1.0f, 1}, {0.0f, 4}, {2.0f / 3.0f, 2}};
  for (const auto& c : cases) {
    scrollTo(bar, c.value);
    EXPECT_EQ(upgrades().selectedUpgrade, c.kind) << c.value;
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(active(p + "Upgrades/" + selected[k - 1] + "/Button/Selected"), k == c.kind) << c.value;
  }
  // Back on the rifle list, the kind trigger is off and the rifle one works again.
  press(p + "Upgrades/Back", 20);
  // Value 1 would choose kind 1 if the trigger were on. The kind stays at 2, the last case of the
  // loop.
  setHidden(bar, 1.0f);
  EXPECT_EQ(upgrades().selectedUpgrade, 2);
  scrollTo(p + "List/Scroll", game::WeaponSelectionSceneNew::listPosition(3));
  expectShownRifle(3);
}

}  // namespace

namespace {

// Where the shapes under an object lie in the world: the box round every
// corner of each (a rotated round part by its box, which is no lower).
struct Bounds {
  platform::Vec3 lo{1e9f}, hi{-1e9f};
  bool empty() const { return lo.x > hi.x; }
};

void addShapes(const platform::SceneObject& o, Bounds& b, const std::function<bool(const Bounds&)>& keep) {
  if (const auto* shape = o.getComponent<platform::Shape>()) {
    Bounds own;
    const platform::Mat4 m = o.transform().localToWorld();
    for (int i = 0; i < 8; ++i) {
      const platform::Vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
      const platform::Vec3 p(m * glm::vec4(corner * shape->size, 1.0f));
      own.lo = glm::min(own.lo, p), own.hi = glm::max(own.hi, p);
    }
    if (keep(own)) b.lo = glm::min(b.lo, own.lo), b.hi = glm::max(b.hi, own.hi);
  }
  for (size_t i = 0; i < o.childCount(); ++i) addShapes(*o.child(i), b, keep);
}

Bounds boundsOf(const platform::SceneObject& o, const std::function<bool(const Bounds&)>& keep = {}) {
  Bounds b;
  addShapes(o, b, keep ? keep : [](const Bounds&) { return true; });
  return b;
}

// The eight corners of the box are all in the camera's view at that shape.
::testing::AssertionResult wholeInView(platform::Camera& camera, const Bounds& b, float aspect) {
  camera.aspect = aspect;
  for (int i = 0; i < 8; ++i) {
    const platform::Vec3 corner((i & 1) ? b.hi.x : b.lo.x, (i & 2) ? b.hi.y : b.lo.y, (i & 4) ? b.hi.z : b.lo.z);
    const platform::Vec3 p = camera.worldToViewportPoint(corner);
    if (p.z <= 0 || p.x < 0 || p.x > 1 || p.y < 0 || p.y > 1)
      return ::testing::AssertionFailure() << "corner " << i << " at (" << p.x << ", " << p.y << ") at aspect " << aspect;
  }
  return ::testing::AssertionSuccess();
}

// The rifle on show is whole on a 4:3 tablet, a 21:9 phone and upright, in
// the catalogue and in the armory.
TEST_F(ArmoryScenes, TheRifleOnShowIsWholeAtEveryScreenShape) {
  game::MainMenu::leveltoload = 1;
  engine->loadSceneNow(1);
  frames(3);
  const Bounds shown = boundsOf(obj("/Catalogue/Strip/G1/Model"));
  auto& catalogue = comp<platform::Camera>("/MainCamera");
  for (float aspect : {4.0f / 3.0f, 16.0f / 9.0f, 21.0f / 9.0f, 9.0f / 16.0f})
    EXPECT_TRUE(wholeInView(catalogue, shown, aspect)) << "catalogue";

  engine->loadSceneNow(4);
  frames(1);
  press("/Canvas/MapPanel/Armory");
  frames(2);
  const Bounds onPlinth = boundsOf(obj("/Armory3D/GunsAndAmbiance/Rifles/G1"));
  auto& armory = comp<platform::Camera>("/Armory3D/Pivot/Camera");
  for (float aspect : {4.0f / 3.0f, 16.0f / 9.0f, 21.0f / 9.0f, 9.0f / 16.0f})
    EXPECT_TRUE(wholeInView(armory, onPlinth, aspect)) << "armory";
}

// The rifles on show in the armory rest on what holds them: each of the six
// on the plinth (its lowest part on the top, over the plinth), the two on
// the wall on their two hooks (the rifle's lowest part above each hook
// touches it), the turning one on its turntable, none floating or sunk.
TEST_F(ArmoryScenes, TheRiflesOnShowRestOnThePlinthAndTheirHooks) {
  engine->loadSceneNow(4);
  frames(1);
  press("/Canvas/MapPanel/Armory");
  frames(2);
  const Bounds plinth = boundsOf(obj("/Armory3D/GunsAndAmbiance/Plinth"));
  for (int g = 1; g <= 6; ++g) {
    SCOPED_TRACE("rifle G" + std::to_string(g));
    const Bounds rifle = boundsOf(obj("/Armory3D/GunsAndAmbiance/Rifles/G" + std::to_string(g)));
    ASSERT_FALSE(rifle.empty());
    EXPECT_NEAR(rifle.lo.y, plinth.hi.y, 0.006f);
    const platform::Vec3 centre = (rifle.lo + rifle.hi) * 0.5f;
    EXPECT_GT(centre.x, plinth.lo.x);
    EXPECT_LT(centre.x, plinth.hi.x);
    EXPECT_GT(centre.z, plinth.lo.z);
    EXPECT_LT(centre.z, plinth.hi.z);
  }
  for (const char* wall : {"/Armory3D/WallRifleA", "/Armory3D/WallRifleB"}) {
    SCOPED_TRACE(wall);
    for (const char* hookName : {"HookL", "HookR"}) {
      const Bounds hook = boundsOf(obj(std::string(wall) + "/" + hookName));
      ASSERT_FALSE(hook.empty()) << hookName;
      const Bounds above = boundsOf(obj(std::string(wall) + "/Model"), [&](const Bounds& part) {
        return part.hi.x > hook.lo.x && part.lo.x < hook.hi.x && part.hi.z > hook.lo.z && part.lo.z < hook.hi.z;
      });
      ASSERT_FALSE(above.empty()) << hookName << ": nothing of the rifle over it";
      EXPECT_NEAR(above.lo.y, hook.hi.y, 0.006f) << hookName;
    }
  }
  // The decorative rifle turns on its own long axis, standing on its base.
  const Bounds base = boundsOf(obj("/Armory3D/Turntable/Base"));
  for (int second = 0; second < 3; ++second) {
    const Bounds turning = boundsOf(obj("/Armory3D/Turntable/Spinner"));
    EXPECT_NEAR(turning.lo.y, base.hi.y, 0.006f) << "after " << second << " s";
    EXPECT_GT(turning.hi.y, base.hi.y + 1.0f) << "upright";
    frames(40);
  }
}

}  // namespace
