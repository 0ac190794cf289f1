// The rifle catalogue: purchases with cash and gold (refused without the
// price, with the right message for two seconds), the equip rule, the
// ownership badges and buttons, the strip and the way back to the menu.
#include <string>
#include <vector>

#include "armory/WeaponSelection.h"
#include "armory/WeaponTable.h"
#include "frontend/MainMenu.h"
#include "frontend/MenuFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

using game::WeaponSelection;
using menutest::MenuTest;

namespace {

// A small scene holding just what the catalogue component refers to, by absolute path. The strip's
// scrollbar calls StripMoved on the component, so moving the bar in a test takes the same way as
// in the game. Rifles 1 to 3 have a lock each, and the buy, refusal and loading panels start
// inactive, so seeing one active means the code opened it.
const char* kCatalogueScene = R"({"objects": [
  {"name": "Catalogue", "components": [{"type": "WeaponSelection",
     "name": "/Panel/Name", "tier": "/Panel/Tier",
     "guns": ["/Strip/G1", "/Strip/G2", "/Strip/G3", "/Strip/G4", "/Strip/G5", "/Strip/G6", "/Strip/G7", "/Strip/G8", "/Strip/G9"],
     "lock1": "/Strip/G1/Lock", "lock2": "/Strip/G2/Lock", "lock3": "/Strip/G3/Lock",
     "nextButton": "/Panel/Equip", "buyPanel": "/Buy", "buyGunImage": "/Buy/Picture", "buyGunName": "/Buy/Name",
     "buyGunPriceCash": "/Buy/Cash", "buyGunPriceGold": "/Buy/Gold", "levelRequired": "/Buy/Level",
     "gun1": "xm109", "gun2": "tac330", "gun3": "xm200", "gun4": "amr2",
     "buyGunButton": "/Panel/BuyOpen", "cantBuyPanel": "/CantBuy", "cantBuyText": "/CantBuy/Text",
     "damage": "/Panel/Damage", "range": "/Panel/Range", "stability": "/Panel/Stability", "reloadtime": "/Panel/Reload",
     "loadingImage": "/Loading/Spinner", "gunScroll": "/Panel/Strip",
     "gunNextButton": "/Panel/NextGun", "gunPreviousButton": "/Panel/PreviousGun",
     "weaponPanel": "/Panel", "loadingPanel": "/Loading",
     "lockedImage": "/Panel/Locked", "unlockedImage": "/Panel/Unlocked", "equippedImage": "/Panel/Equipped",
     "comingSoonImage": "/Panel/ComingSoon"}]},
  {"name": "Strip", "children": [
    {"name": "G1", "children": [{"name": "Lock"}]}, {"name": "G2", "children": [{"name": "Lock"}]},
    {"name": "G3", "children": [{"name": "Lock"}]}, {"name": "G4"}, {"name": "G5"}, {"name": "G6"},
    {"name": "G7"}, {"name": "G8"}, {"name": "G9"}]},
  {"name": "Panel", "children": [
    {"name": "Name", "components": [{"type": "Text"}]}, {"name": "Tier", "components": [{"type": "Text"}]},
    {"name": "Equip"}, {"name": "BuyOpen"}, {"name": "NextGun"}, {"name": "PreviousGun"},
    {"name": "Damage", "components": [{"type": "Image"}]}, {"name": "Range", "components": [{"type": "Image"}]},
    {"name": "Stability", "components": [{"type": "Image"}]}, {"name": "Reload", "components": [{"type": "Image"}]},
    {"name": "Strip", "components": [{"type": "Scrollbar", "onValueChanged": [
       {"target": "/Catalogue", "type": "WeaponSelection", "operation": "StripMoved"}]}]},
    {"name": "Locked"}, {"name": "Unlocked"}, {"name": "Equipped"}, {"name": "ComingSoon", "active": false}]},
  {"name": "Buy", "active": false, "children": [
    {"name": "Picture", "components": [{"type": "Image"}]}, {"name": "Name", "components": [{"type": "Text"}]},
    {"name": "Cash", "components": [{"type": "Text"}]}, {"name": "Gold", "components": [{"type": "Text"}]},
    {"name": "Level", "components": [{"type": "Text"}]}]},
  {"name": "CantBuy", "active": false, "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
  {"name": "Loading", "active": false, "children": [{"name": "Spinner"}]}]})";

// Fixture that calls the component's button methods directly instead of pressing buttons. The
// rifle shown lives in the static WeaponSelection::selectedGun, which outlives a scene, while
// purchases and the carried rifle live in the profile.
class Catalogue : public MenuTest {
 protected:
  // Loads a fresh copy of the scene and runs one frame. Tests write the profile before calling it
  // when the opening itself should see the values, and the table tests call it once for each case.
  void open() {
    load(kCatalogueScene, 1, "Gateway");
    frames(1);
  }
  WeaponSelection& catalogue() { return comp<WeaponSelection>("/Catalogue"); }
  // The rifle shown changes, as the strip's control would do it.
  void show(int n) {
    WeaponSelection::selectedGun = n;
    frames(1);
  }
  float strip() { return comp<platform::Scrollbar>("/Panel/Strip").value; }
};

TEST_F(Catalogue, OpeningShowsRifleOneWithItsStatsAndSetsTheScope) {
  // A number left over from an earlier visit: opening must put it back to 1.
  WeaponSelection::selectedGun = 7;
  open();
  EXPECT_EQ(WeaponSelection::selectedGun, 1);
  EXPECT_EQ(profile.getInt("ingamescope"), 1);
  EXPECT_EQ(text("/Panel/Name"), "XM-109");
  EXPECT_EQ(text("/Panel/Tier"), "TIER 1");
  EXPECT_FLOAT_EQ(comp<platform::Image>("/Panel/Damage").fillAmount, 0.3f);
  EXPECT_FLOAT_EQ(comp<platform::Image>("/Panel/Reload").fillAmount, 0.6f);
  EXPECT_TRUE(active("/Strip/G1"));
  EXPECT_FALSE(active("/Strip/G2"));
  EXPECT_FALSE(active("/Panel/PreviousGun"));
  // 0 means that no rifle has been put up for sale in the buy panel yet.
  EXPECT_EQ(catalogue().buyIndex(), 0);
  // The whole drained log is compared, so opening must write this one line and nothing more.
  EXPECT_EQ(log.drain(), std::vector<std::string>{"1"});
}

// Tries each rifle on sale with exactly its price and with one less, through the same two calls as
// a player: open the buy panel, then pay. A refusal must leave the balance, the ownership and the
// open panel as they were.
TEST_F(Catalogue, BuyingWithCashNeedsTheFullPriceAndShortfallsShowTheirMessage) {
  struct Case {
    int rifle, cash;
    bool bought;
    const char* message;
  };
  // The prices are 1000, 4000 and 10000, so having exactly the price is enough. Rifles 1 and 3
  // share one refusal text and rifle 2 has its own.
  const Case cases[] = {
      {1, 1000, true, ""},  {1, 999, false, "UNLOCKABLE IN TONKA HEIGHTS!!!"},
      {2, 4000, true, ""},  {2, 3999, false, "Not Enough Cash!!!"},
      {3, 10000, true, ""}, {3, 9999, false, "UNLOCKABLE IN TONKA HEIGHTS!!!"},
  };
  for (const Case& c : cases) {
    // Clears the ownership stored by the case before; an owned rifle would not open the buy panel
    // at all.
    profile.deleteAll();
    profile.setInt("cash", c.cash);
    // Plenty of gold, which must be untouched afterwards: a cash purchase may not fall back on the
    // other currency.
    profile.setInt("gold", 5000);
    open();
    show(c.rifle);
    catalogue().BuyGunGenericButton();
    ASSERT_TRUE(active("/Buy")) << c.rifle;
    catalogue().BuyMainFunctionCash();
    const game::Rifle& r = *game::WeaponTable::find(c.rifle);
    EXPECT_EQ(profile.getInt("gun" + std::to_string(c.rifle)) == 1, c.bought) << c.rifle << " with " << c.cash;
    // Rifle 2 with 4000 ends at 4000 - 4000 = 0, and with 3999 it stays at 3999.
    EXPECT_EQ(profile.getInt("cash"), c.bought ? c.cash - r.cashPrice : c.cash);
    EXPECT_EQ(profile.getInt("gold"), 5000);
    EXPECT_EQ(active("/Buy"), !c.bought);
    EXPECT_EQ(active("/CantBuy"), !c.bought);
    if (!c.bought) {
      EXPECT_EQ(text("/CantBuy/Text"), c.message);
    }
  }
}

TEST_F(Catalogue, BuyingWithGoldNeedsTheFullPrice) {
  struct Case {
    int rifle, gold;
    bool bought;
  };
  // The gold prices are 20, 400 and 900, again tried exactly and one short. No cash is stored, so
  // the gold alone decides.
  const Case cases[] = {{1, 20, true}, {1, 19, false}, {2, 400, true}, {2, 399, false}, {3, 900, true}, {3, 899, false}};
  for (const Case& c : cases) {
    profile.deleteAll();
    profile.setInt("gold", c.gold);
    open();
    show(c.rifle);
    catalogue().BuyGunGenericButton();
    catalogue().BuyMainFunctionGold();
    const game::Rifle& r = *game::WeaponTable::find(c.rifle);
    EXPECT_EQ(profile.getInt("gun" + std::to_string(c.rifle)) == 1, c.bought) << c.rifle << " with " << c.gold;
    EXPECT_EQ(profile.getInt("gold"), c.bought ? c.gold - r.goldPrice : c.gold);
    if (!c.bought) {
      EXPECT_EQ(text("/CantBuy/Text"), "NOT ENOUGH GOLD!!!");
    }
  }
}

// The profile holds no cash, so the purchase is refused and the message starts its two seconds.
TEST_F(Catalogue, TheCantBuyMessageStaysTwoSeconds) {
  open();
  catalogue().BuyGunGenericButton();
  catalogue().BuyMainFunctionCash();
  ASSERT_TRUE(active("/CantBuy"));
  frames(78);  // 1.95 s
  EXPECT_TRUE(active("/CantBuy"));
  // Three more frames of 0.025 s bring the total to 2.025 s, just past the limit.
  frames(3);
  EXPECT_FALSE(active("/CantBuy"));
  // The timer reads the full two seconds once the message is hidden, and not 0 or the time that
  // has passed.
  EXPECT_FLOAT_EQ(catalogue().cantBuyTimer(), 2.0f);
}

// Covers two ways in which paying must do nothing: no rifle was put up for sale yet, or the rifle
// shown is one of 4 to 9. Both balances are large, so a refusal can't come from a lack of money.
TEST_F(Catalogue, NothingIsBoughtBeforeTheBuyPanelWasOpenedOrForRiflesNotOnSale) {
  profile.setInt("cash", 100000);
  profile.setInt("gold", 100000);
  open();
  catalogue().BuyMainFunctionCash();
  catalogue().BuyMainFunctionGold();
  EXPECT_EQ(profile.getInt("gun1"), 0);
  // Without a rifle put up for sale there is not even a refusal message.
  EXPECT_FALSE(active("/CantBuy"));
  for (int n = 4; n <= 9; ++n) {
    show(n);
    catalogue().BuyGunGenericButton();
    catalogue().BuyMainFunctionCash();
    catalogue().BuyMainFunctionGold();
    EXPECT_EQ(profile.getInt("gun" + std::to_string(n)), 0) << n;
  }
  EXPECT_EQ(profile.getInt("cash"), 100000);
  EXPECT_EQ(profile.getInt("gold"), 100000);
}

// The buy panel is opened for rifle 1 first, to check what it shows, and left again without
// paying. Rifle 2, already owned, must then neither open the panel nor cost anything.
TEST_F(Catalogue, AnOwnedRifleOpensNoBuyPanelAndIsNeverChargedAgain) {
  profile.setInt("gun2", 1);
  profile.setInt("cash", 100000);
  open();
  show(1);
  catalogue().BuyGunGenericButton();
  ASSERT_TRUE(active("/Buy"));
  EXPECT_EQ(comp<platform::Image>("/Buy/Picture").sprite, "xm109");
  EXPECT_EQ(text("/Buy/Cash"), "1000");
  EXPECT_EQ(text("/Buy/Gold"), "20");
  EXPECT_EQ(text("/Buy/Level"), "LEVEL 1 OR GREATER");
  catalogue().BackFromBuy();
  EXPECT_FALSE(active("/Buy"));
  show(2);
  catalogue().BuyGunGenericButton();
  EXPECT_FALSE(active("/Buy"));
  // The balance must stay whole, so this call may charge neither for the owned rifle 2 nor for
  // rifle 1, which the panel showed earlier.
  catalogue().BuyMainFunctionCash();
  EXPECT_EQ(profile.getInt("cash"), 100000);
}

TEST_F(Catalogue, OnlyAnOwnedRifleCanBeEquipped) {
  profile.setInt("ingamesniper", 1);
  open();
  show(2);
  // Tied to the Equip button in this scene: it stores the rifle shown as the carried one. Rifle 2
  // is not owned yet, so rifle 1 stays carried.
  catalogue().NextButton();
  EXPECT_EQ(profile.getInt("ingamesniper"), 1);
  profile.setInt("gun2", 1);
  // Ownership changed in the profile alone; the component reads it again in its frame and brings
  // up the Equip button.
  frames(1);
  EXPECT_TRUE(active("/Panel/Equip"));
  catalogue().NextButton();
  EXPECT_EQ(profile.getInt("ingamesniper"), 2);
  // The button goes away within the call itself, while the badge is checked after the next frame.
  EXPECT_FALSE(active("/Panel/Equip"));
  frames(1);
  EXPECT_TRUE(active("/Panel/Equipped"));
  EXPECT_FALSE(active("/Panel/Equip"));
}

TEST_F(Catalogue, BadgesAndButtonsFollowOwnershipAndTheEquippedRifle) {
  struct Case {
    const char* what;
    int rifle, equipped, owned;  // owned: 1 = its key holds 1
    const char* badge;
    bool equip, buy;
  };
  // Being carried wins over being owned for the badge, but the buy button depends on ownership, so
  // a rifle can show Equipped and still be for sale. Equip needs a rifle that is owned and not
  // carried.
  const Case cases[] = {
      // First start: rifle 1 is carried but not owned, so it can still be bought.
      {"first start", 1, 1, 0, "Equipped", false, true},
      {"owned and carried", 1, 1, 1, "Equipped", false, false},
      {"owned, another carried", 2, 1, 1, "Unlocked", true, false},
      {"not owned", 3, 1, 0, "Locked", false, true},
  };
  for (const Case& c : cases) {
    profile.deleteAll();
    profile.setInt("ingamesniper", c.equipped);
    profile.setInt("gun" + std::to_string(c.rifle), c.owned);
    open();
    show(c.rifle);
    // Exactly one of the three badges may show; the other two must be off.
    for (const char* badge : {"Locked", "Unlocked", "Equipped"})
      EXPECT_EQ(active(std::string("/Panel/") + badge), std::string(badge) == c.badge) << c.what << ": " << badge;
    // For rifle 1 when owned and carried, the buy button alone is checked.
    if (c.rifle != 1 || c.owned != 1) {
      EXPECT_EQ(active("/Panel/Equip"), c.equip) << c.what;
      EXPECT_EQ(active("/Panel/BuyOpen"), c.buy) << c.what;
    } else {
      EXPECT_FALSE(active("/Panel/BuyOpen")) << c.what;
    }
    // The lock on the strip follows the ownership key and nothing else: at first start rifle 1 is
    // carried and still locked.
    EXPECT_EQ(active("/Strip/G" + std::to_string(c.rifle) + "/Lock"), c.owned != 1) << c.what;
  }
}

TEST_F(Catalogue, ComingSoonRiflesShowTheirBadgeAndOnlyTheirPrices) {
  open();
  // Shows rifle 2 first so that the labels hold a known text, which rifle 5 must then leave alone.
  show(2);
  show(5);
  EXPECT_TRUE(active("/Panel/ComingSoon"));
  EXPECT_TRUE(active("/Strip/G5"));
  EXPECT_EQ(text("/Panel/Name"), "TAC-330");  // labels stay as they were
  // The coming-soon badge hides the buy button, but the catalogue panel's
  // own step shows it again for a rifle not owned: the prices can be seen.
  frames(1);
  EXPECT_TRUE(active("/Panel/BuyOpen"));
  catalogue().BuyGunGenericButton();
  EXPECT_EQ(text("/Buy/Name"), "DMR-25");
  EXPECT_EQ(text("/Buy/Cash"), "8000");
  EXPECT_EQ(text("/Buy/Gold"), "65");
  EXPECT_EQ(text("/Buy/Level"), "LEVEL 5 OR GREATER");
  catalogue().BackFromBuy();
  obj("/Panel").setActive(false);
  frames(1);
  EXPECT_FALSE(active("/Panel/BuyOpen"));
  obj("/Panel").setActive(true);
  // Going on to a rifle with its own labels must clear the badge and write name and tier again.
  show(3);
  EXPECT_FALSE(active("/Panel/ComingSoon"));
  EXPECT_EQ(text("/Panel/Name"), "XM-200");
  EXPECT_EQ(text("/Panel/Tier"), "TIER 3");
  EXPECT_TRUE(active("/Panel/PreviousGun"));
}

// The button starts a timed movement of the bar, and the bar's position decides which rifle is
// shown. A quarter second is ten frames, so the half second waited here sees it end.
TEST_F(Catalogue, TheNextButtonMovesTheStripAQuarterSecondAndTheNextRifleIsShown) {
  open();
  catalogue().NextGunFunction();
  frames(20);
  EXPECT_FALSE(catalogue().movingForward());
  // About 0.0107 a frame over ten frames. The tolerance is one frame's movement, since the timer
  // may end a frame early or late.
  EXPECT_NEAR(strip(), 0.107f, 0.011f);
  EXPECT_EQ(WeaponSelection::selectedGun, 2);
  EXPECT_EQ(text("/Panel/Name"), "TAC-330");
  // A press within a quarter second of the last movement is cut short by
  // that movement's own end; wait it out.
  frames(20);
  catalogue().PreviousGunFunction();
  frames(20);
  EXPECT_FALSE(catalogue().movingBackward());
  EXPECT_EQ(WeaponSelection::selectedGun, 1);
  // Two frames' movement is allowed here, one for each direction.
  EXPECT_NEAR(strip(), 0.0f, 0.021f);
}

// The drag goes to 0.5, beyond the furthest place the strip may rest. One frame later it is back
// at 0.222, where rifle 3 is shown.
TEST_F(Catalogue, AStripPushedPastTheLimitSnapsBackTheNextFrame) {
  open();
  comp<platform::Scrollbar>("/Panel/Strip").scroll(0.5f);
  frames(1);
  EXPECT_FLOAT_EQ(strip(), 0.222f);
  EXPECT_EQ(WeaponSelection::selectedGun, 3);
}

// Each frame halves the distance to the marked rifle's place, here 0.22 for rifle 3: 0 becomes
// 0.11, then (0.11 + 0.22) / 2 = 0.165.
TEST_F(Catalogue, AWeaponMarkerDrawsTheStripHalfwayEachFrameAndIsClearedHalfASecondLater) {
  open();
  profile.setInt("weapon", 3);
  frames(1);
  EXPECT_NEAR(strip(), 0.11f, 1e-4f);
  frames(1);
  EXPECT_NEAR(strip(), 0.165f, 1e-4f);
  // With the two frames before, 22 frames or 0.55 s have passed, just beyond the half second after
  // which the marker is reset to 0.
  frames(20);
  EXPECT_EQ(profile.getInt("weapon"), 0);
}

TEST_F(Catalogue, BackLoadsTheMainMenuUnderTheLoadingPanel) {
  open();
  // Any number other than 0 would do; it shows that BackButton itself writes the menu's index.
  game::MainMenu::leveltoload = 5;
  catalogue().BackButton();
  EXPECT_EQ(game::MainMenu::leveltoload, 0);
  EXPECT_TRUE(active("/Loading"));
  EXPECT_TRUE(active("/Loading/Spinner"));
  // Runs until the menu is loaded, for at most 200 frames or five seconds, so a load that does not
  // finish fails the check below instead of hanging the test.
  for (int i = 0; i < 200 && engine->scene()->index() != 0; ++i) frames(1);
  EXPECT_EQ(engine->scene()->index(), 0);
}

}  // namespace
