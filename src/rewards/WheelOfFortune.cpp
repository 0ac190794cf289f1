/*
 * Decides when the wheel's free spin is open and shows the wait until then. Each update compares
 * the clock with the moment stored under "timeHr", and either writes a countdown to the texts or
 * raises the static LetsSpin, which also drives the button. Until the profile's "first" is 1 the
 * spin counts as open and no wait is checked.
 */
#include "rewards/WheelOfFortune.h"

#include <limits>
#include <optional>

#include "platform/Engine.h"
#include "platform/clock/Clock.h"
#include "platform/clock/DateTime.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/StoredMoment.h"

namespace game {

bool WheelOfFortune::LetsSpin = false;

namespace {
[[maybe_unused]] const bool LetsSpinReg = platform::registerStatic("WheelOfFortune", "LetsSpin", &WheelOfFortune::LetsSpin);

constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerMinute = 60;
// A damaged stored moment: far enough back that every wait is over.
constexpr int64_t kLongAgo = std::numeric_limits<int32_t>::max();
}  // namespace

SNIPER_DEFINE_TYPE(WheelOfFortune, "WheelOfFortune", [](auto& t) {
  t.field("hrstime", &WheelOfFortune::hrstime);
  t.field("inPanelTime", &WheelOfFortune::inPanelTime);
  t.field("freeSpinButton", &WheelOfFortune::freeSpinButton);
  t.field("hrs", &WheelOfFortune::hrs);
  t.field("minsHrs", &WheelOfFortune::minsHrs);
  t.field("secs", &WheelOfFortune::secs);
  t.operation("On12HourCheck", &WheelOfFortune::On12HourCheck);
})

platform::ProfileStore& WheelOfFortune::profile() const { return *engine().services().profile; }

void WheelOfFortune::start() {
  secs = 60;
  hrs = 11;
  minsHrs = 59;
  // Being static, the flag outlives a component, so it is cleared here; On12HourCheck raises it
  // again if the wait is already over.
  LetsSpin = false;
  if (profile().getInt("first") == 1) return;
  enterFirstUse();
}

// Leaves "first" untouched, so every start repeats this until that value becomes 1.
void WheelOfFortune::enterFirstUse() {
  const std::string now = platform::formatDateTime(engine().services().clock->now());
  profile().setString("PlayDate", now);
  profile().setString("time", now);
  profile().setString("timeHr", now);
  profile().setInt("d", 0);
  LetsSpin = true;
}

void WheelOfFortune::update() {
  const bool taken = profile().getInt("first") == 1;
  if (!taken || LetsSpin) {
    if (hrstime) hrstime->text = kSpinNow;
    if (inPanelTime) inPanelTime->text = kSpinNow;
  } else if (inPanelTime) {
    inPanelTime->text = hrstime ? hrstime->text : std::string();
  }
  // Runs after the texts and before the button: a wait that ends now enables the button in this
  // update, while the texts change in the next.
  if (taken) On12HourCheck();
  if (freeSpinButton) freeSpinButton->interactable = !taken || LetsSpin;
}

int64_t WheelOfFortune::secondsSinceLastPrize() const {
  const std::optional<platform::DateTime> last = StoredMoment::read(profile(), "timeHr");
  if (!last) return kLongAgo;
  return platform::secondsBetween(*last, engine().services().clock->now());
}

// Empty once the wait is over. With 11, 59, 60 and 3725 seconds elapsed it gives "10 : 57 : 55";
// from 39600 seconds (11 hours) on, remaining is below 1.
std::string WheelOfFortune::countdownText(int hrs, int minsHrs, int secs, int64_t elapsed) {
  const int64_t remaining = hrs - elapsed / kSecondsPerHour;
  if (remaining < 1) return {};
  const int64_t minutesPart = (elapsed / kSecondsPerMinute) % 60;
  const int64_t secondsPart = elapsed % kSecondsPerMinute;
  return std::to_string(remaining) + " : " + std::to_string(minsHrs - minutesPart) + " : " +
         std::to_string(secs - secondsPart);
}

void WheelOfFortune::On12HourCheck() {
  const std::string text = countdownText(hrs, minsHrs, secs, secondsSinceLastPrize());
  if (text.empty()) {
    LetsSpin = true;
    return;
  }
  if (hrstime) hrstime->text = text;
}

}  // namespace game
