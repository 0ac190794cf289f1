/*
 * Keeps the energy balance in the profile and shows it on the widgets. start() sets up a new
 * profile and credits time spent away; update() then handles spending, the live refill and the
 * display on each call. Everything hangs on the stored "energyTime", from which elapsed time is
 * worked out, so no running timer is kept. The `energy` field is only a copy of the profile's
 * balance, refreshed in update(). Any widget may be unset.
 */
#include "profile/EnergyManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/Engine.h"
#include "platform/clock/Clock.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/StoredMoment.h"

namespace game {

SNIPER_DEFINE_TYPE(EnergyManager, "EnergyManager", [](auto& t) {
  t.field("energyTitle", &EnergyManager::energyTitle);
  t.field("energyTimer", &EnergyManager::energyTimer);
  t.field("energyBar", &EnergyManager::energyBar);
  t.field("energy", &EnergyManager::energy);
  t.field("currentEnergyTextBox", &EnergyManager::currentEnergyTextBox);
  t.field("regionEnergy", &EnergyManager::regionEnergy);
  t.operation("CheckForenergy", &EnergyManager::CheckForenergy);
  t.operation("StartReenergying", &EnergyManager::StartReenergying);
  t.operation("Reduceenergy", &EnergyManager::Reduceenergy);
})

namespace {
constexpr int64_t kSecondsPerMinute = 60;

// Two digits with a leading zero; a negative part (a clock moved back) keeps
// its sign in front.
std::string twoDigits(int64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%02lld", v < 0 ? "-" : "", static_cast<long long>(std::llabs(v)));
  return buf;
}
}  // namespace

platform::ProfileStore& EnergyManager::profile() const { return *engine().services().profile; }

platform::DateTime EnergyManager::now() const { return engine().services().clock->now(); }

void EnergyManager::restartClock() { profile().setString("energyTime", platform::formatDateTime(now())); }

int64_t EnergyManager::elapsedSeconds() {
  const platform::DateTime current = now();
  const auto stored = StoredMoment::read(profile(), "energyTime");
  // Without this write an unreadable moment would count as now on each call, elapsed time would
  // stay 0 and no refill would ever fall due.
  if (!stored) {
    restartClock();
    return 0;
  }
  return platform::secondsBetween(*stored, current);
}

void EnergyManager::initialiseOnFirstUse() {
  // The flag makes the full starting balance a one-time gift; without it each start would refill
  // the player.
  if (profile().getInt("firstenergy") == 1) return;
  restartClock();
  profile().setInt("energy", kFull);
  profile().setInt("firstenergy", 1);
}

void EnergyManager::start() {
  initialiseOnFirstUse();
  CheckForenergy();
  // Runs after the credit, so time away first works off a negative balance: -5 with 6 minutes away
  // becomes -3, then 0.
  if (profile().getInt("energy") < 0) profile().setInt("energy", 0);
}

void EnergyManager::CheckForenergy() {
  int balance = profile().getInt("energy");
  if (balance > kFull - 1) return;
  // Both divisions drop the remainder: 10 minutes and 50 seconds is 10 whole minutes, which gives
  // 3 units, so a balance of 4 becomes 7.
  const int64_t wholeMinutes = elapsedSeconds() / kSecondsPerMinute;
  // In 64 bits: centuries of clock difference on a hand-edited balance must not wrap.
  const int64_t credited = std::min<int64_t>(balance + wholeMinutes / kRefillMinutes, kFull);
  // kFull bounds the credit above and INT32_MIN bounds it below, so the narrowing to int cannot
  // change the value.
  profile().setInt("energy", static_cast<int>(std::max<int64_t>(credited, INT32_MIN)));
}

void EnergyManager::StartReenergying() {
  const int64_t elapsed = elapsedSeconds();
  if (elapsed / kSecondsPerMinute >= kRefillMinutes) {
    profile().addInt("energy", 1);
    restartClock();
    return;
  }
  if (energyTimer) energyTimer->text = timerText(elapsed);
}

void EnergyManager::Reduceenergy() {
  const int balance = profile().getInt("energy");
  if (balance <= 0) return;
  profile().setInt("energy", balance - 1);
  // At a full balance update() leaves "energyTime" alone, so it may be long past; without a
  // restart the unit just spent could come straight back.
  restartClock();
}

std::string EnergyManager::timerText(int64_t elapsedSeconds) {
  const int64_t minutesPart = (elapsedSeconds / kSecondsPerMinute) % 60;
  const int64_t secondsPart = elapsedSeconds % kSecondsPerMinute;
  // Counts down from 02 : 59. After 75 seconds the parts are 1 and 15, giving 3 - 1 - 1 and 59 -
  // 15, shown as "01 : 44".
  return twoDigits(kRefillMinutes - 1 - minutesPart) + " : " + twoDigits(59 - secondsPart);
}

std::string EnergyManager::balanceText(int balance) { return std::to_string(balance) + " / 10"; }

void EnergyManager::update() {
  // Read before the space key is handled, so a unit spent in this call reaches these two labels on
  // the next one.
  const std::string shown = balanceText(profile().getInt("energy"));
  if (currentEnergyTextBox) currentEnergyTextBox->text = shown;
  if (regionEnergy) regionEnergy->text = shown;
  if (engine().input().keyDown("space")) Reduceenergy();
  energy = profile().getInt("energy");
  if (energy >= kFull) {
    if (energyTimer) energyTimer->text.clear();
    if (energyTitle) energyTitle->text = "ENERGY FULL";
  } else {
    StartReenergying();
    if (energyTitle) energyTitle->text = "ENERGY REFILL IN";
  }
  showBar();
}

void EnergyManager::showBar() const {
  // A balance outside 0 to kFull leaves the bar at its last fill.
  if (!energyBar || energy < 0 || energy > kFull) return;
  energyBar->setFillAmount(static_cast<float>(energy) / static_cast<float>(kFull));
}

}  // namespace game
