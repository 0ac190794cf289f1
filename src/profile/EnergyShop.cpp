/*
 * Trades a currency in the profile for energy, testing both conditions before the first write so
 * that a refusal leaves no half-made sale.
 */
#include "profile/EnergyShop.h"

#include "platform/store/ProfileStore.h"

namespace game {

bool EnergyShop::buy(platform::ProfileStore& profile, const EnergyOffer& offer) {
  const int wallet = profile.getInt(offer.currencyKey);
  const int balance = profile.getInt("energy");
  // The limit applies to the balance before the sale, so the units may carry it past
  // highestBalance.
  if (wallet < offer.price || balance > offer.highestBalance) return false;
  profile.setInt("energy", balance + offer.units);
  profile.setInt(offer.currencyKey, wallet - offer.price);
  return true;
}

}  // namespace game
