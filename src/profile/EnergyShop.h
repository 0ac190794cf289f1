// Energy bought with cash or gold. The main menu and the top bar sell it at
// the same prices but in different amounts and up to different balances, so
// each screen names its own offer. Depends on the profile store only.
#pragma once

namespace platform {
class ProfileStore;
}

namespace game {

struct EnergyOffer {
  const char* currencyKey;  // "cash" or "gold"
  int price;
  int highestBalance;  // the offer is refused above this energy balance
  int units;
};

class EnergyShop {
 public:
  static constexpr int kCashPrice = 1500;
  static constexpr int kGoldPrice = 200;

  // Spends the price and adds the units when the player has the price and
  // the balance is low enough; otherwise changes nothing. The refill clock
  // is not touched.
  static bool buy(platform::ProfileStore& profile, const EnergyOffer& offer);
};

}  // namespace game
