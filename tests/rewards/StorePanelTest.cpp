// The store panel's cash and gold tabs.
#include "frontend/MenuFixture.h"
#include "rewards/Inapphandler.h"

using menutest::MenuTest;

namespace {

// Loads a store panel that starts on its cash tab and calls the Inapphandler tab methods, then
// compares which of the six page and tab pictures are active. The gold tab is pressed first, so
// the first press has something to change.
const char* kStoreScene = R"({"objects": [
  {"name": "Store", "components": [{"type": "Inapphandler", "cashRect": "/Store/CashPage", "goldRect": "/Store/GoldPage",
     "cashSelectedImg": "/Store/CashOn", "cashUnselectedImg": "/Store/CashOff",
     "goldSelectedImg": "/Store/GoldOn", "goldUnselectedImg": "/Store/GoldOff"}],
   "children": [{"name": "CashPage"}, {"name": "GoldPage", "active": false},
                {"name": "CashOn"}, {"name": "CashOff", "active": false},
                {"name": "GoldOn", "active": false}, {"name": "GoldOff"}]}]})";

class StorePanel : public MenuTest {
 protected:
  // Lists the active objects in the fixed order of the loop, separated by spaces. Comparing the
  // whole string also catches a page that should be hidden but is not.
  std::string visible() {
    std::string s;
    for (const char* n : {"CashPage", "GoldPage", "CashOn", "CashOff", "GoldOn", "GoldOff"})
      if (active(std::string("/Store/") + n)) s += std::string(s.empty() ? "" : " ") + n;
    return s;
  }
};

TEST_F(StorePanel, EachTabShowsItsPageAndOnlyItsSelectedLookAndPressingItAgainChangesNothing) {
  load(kStoreScene);
  frames(1);
  auto& store = comp<game::Inapphandler>("/Store");
  // The second press shows that the method sets a state; a toggle would flip back here.
  for (int press = 0; press < 2; ++press) {
    store.BuyGoldButton();
    EXPECT_EQ(visible(), "GoldPage CashOff GoldOn");
  }
  for (int press = 0; press < 2; ++press) {
    store.BuyCashButton();
    EXPECT_EQ(visible(), "CashPage CashOn GoldOff");
  }
  // Closing and reopening the panel keeps the tab last chosen.
  store.BuyGoldButton();
  // The frame after each switch gives the panel a chance to react to being hidden or shown before
  // the check. A reset to the scene's default would show the cash page.
  obj("/Store").setActive(false);
  frames(1);
  obj("/Store").setActive(true);
  frames(1);
  EXPECT_EQ(visible(), "GoldPage CashOff GoldOn");
}

}  // namespace
