/*
 * Keeps the rifle rows in one constant array and looks them up by rifle number. Both price texts
 * go through find, so a number outside 1 to 9 gives an empty string instead of a read past the
 * array, while ownershipKey builds a key for whatever number it is given.
 */
#include "armory/WeaponTable.h"

namespace game {

namespace {
// Row order matters: find takes entry n - 1 and does not look at the number column, so rifle 4
// must stay the fourth row.
constexpr Rifle kTable[WeaponTable::kRifles] = {
    {1, "XM-109", "TIER 1", 1, 1000, 20, "LEVEL 1 OR GREATER", 0.3f, 0.4f, 0.35f, 0.6f, ""},
    {2, "TAC-330", "TIER 2", 2, 4000, 400, "LEVEL 2 OR GREATER", 0.4f, 0.5f, 0.45f, 0.5f, "TAC330"},
    {3, "XM-200", "TIER 3", 3, 10000, 900, "LEVEL 3 OR GREATER", 0.5f, 0.45f, 0.3f, 0.7f, "XM500"},
    {4, "AMR-2", "", 0, 6000, 50, "LEVEL 4 OR GREATER", 0.55f, 0.5f, 0.5f, 0.4f, "CHEYATAM200"},
    {5, "DMR-25", "", 0, 8000, 65, "LEVEL 5 OR GREATER", 0.6f, 0.5f, 0.6f, 0.4f, "DMR500"},
    {6, "M-25", "", 0, 9000, 80, "LEVEL 6 OR GREATER", 0.65f, 0.6f, 0.55f, 0.3f, "DSR50"},
    {7, "DSR-50", "", 0, 10000, 100, "LEVEL 7 OR GREATER", 0.7f, 0.6f, 0.65f, 0.63f, ""},
    {8, "SAKO-TRG", "", 0, 12500, 115, "LEVEL 8 OR GREATER", 0.85f, 0.75f, 0.7f, 0.5f, ""},
    {9, "DRAGONOV", "", 0, 15000, 150, "LEVEL 9 OR GREATER", 0.95f, 0.6f, 0.85f, 0.85f, ""},
};
}  // namespace

const Rifle* WeaponTable::find(int n) { return n >= 1 && n <= kRifles ? &kTable[n - 1] : nullptr; }

std::string WeaponTable::ownershipKey(int n) { return "gun" + std::to_string(n); }

std::string WeaponTable::cashPriceText(int n) {
  const Rifle* r = find(n);
  return r ? std::to_string(r->cashPrice) : std::string();
}

std::string WeaponTable::goldPriceText(int n) {
  const Rifle* r = find(n);
  return r ? std::to_string(r->goldPrice) : std::string();
}

}  // namespace game
