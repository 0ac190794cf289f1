// The wheel of fortune's free-spin clock: the first spin is free at once,
// later free spins come 11 whole hours after the last spin that paid a
// prize. Shows "SPIN NOW !!!" or the countdown on the menu and inside the
// wheel panel, and greys the free-spin button out while it counts down; the
// wheel itself (SpinningRewardSystem) reads LetsSpin.
// Depends on the engine core, the UI widgets, the profile store (StoredMoment reads its
// moments) and the clock.
#pragma once

#include <cstdint>
#include <string>

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class Button;
class ProfileStore;
class Text;
}  // namespace platform

namespace game {

class WheelOfFortune : public platform::Component {
  SNIPER_COMPONENT(WheelOfFortune)
 public:
  // A free wheel spin is available.
  static bool LetsSpin;

  static constexpr const char* kSpinNow = "SPIN NOW !!!";

  platform::Text* hrstime = nullptr;
  platform::Text* inPanelTime = nullptr;
  // The wheel panel's free-spin button, greyed out while the countdown runs
  // (pressed then, it would do nothing).
  platform::Button* freeSpinButton = nullptr;
  int hrs = 11;
  int minsHrs = 59;
  int secs = 60;

  void start() override;
  void update() override;

  void On12HourCheck();

  // Seconds since the last paying spin; a stored moment that cannot be read
  // counts as long ago, so the free spin is offered (a paying spin rewrites it).
  int64_t secondsSinceLastPrize() const;
  // "11 : 59 : 60" for an elapsed time, or "" once the wait is over.
  static std::string countdownText(int hrs, int minsHrs, int secs, int64_t elapsedSeconds);

 private:
  platform::ProfileStore& profile() const;
  void enterFirstUse();
};

}  // namespace game
