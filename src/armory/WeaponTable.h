// The nine rifles: ownership keys, names, tiers, prices, level texts, the
// four stat fills of the catalogue and the label the 3D armory shows. The
// one place these numbers live; screens refer to rifles by number 1..9.
// Plain data; depends on the standard library only.
#pragma once

#include <string>

namespace game {

struct Rifle {
  int number;
  const char* name;
  const char* tierText;  // "" for the rifles without a tier
  int tier;              // 1..3, 0 for none
  int cashPrice;
  int goldPrice;
  const char* levelText;
  float damage;
  float range;
  float stability;
  float reloadTime;
  const char* armoryLabel;  // "" where the 3D armory shows none
};

class WeaponTable {
 public:
  static constexpr int kRifles = 9;
  // Only these can be bought; the rest are coming soon.
  static constexpr int kBuyable = 3;

  // Rifle n (1..9), or nullptr.
  static const Rifle* find(int n);
  // "gun1" .. "gun9".
  static std::string ownershipKey(int n);
  // The price texts as shown ("1000", "20").
  static std::string cashPriceText(int n);
  static std::string goldPriceText(int n);
};

}  // namespace game
