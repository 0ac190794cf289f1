/*
 * Pays a gift per claim and keeps the ladder's place in the profile store. "DailyBonus" holds the
 * moment of the last claim, "BonusDay" the zero-based step due next and "bonustaken" the number of
 * ticks. start() seeds the first moment and calls DayCheck(), which sets the button and the glow;
 * update() refreshes the ticks. ClaimButton() pays whichever step glows and then moves both
 * counters on, so the glow links what is shown to what is paid.
 */
#include "rewards/DailyBonus.h"

#include "platform/Engine.h"
#include "platform/clock/Clock.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/AnimatedPanel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/StoredMoment.h"

namespace game {

namespace {
constexpr DailyBonus::Gift kLadder[DailyBonus::kSteps] = {
    {1000, false, "STARTER PACK"}, {2000, false, "EXTRA POPPING"}, {3000, false, "HANDSOME DEPOSITE"},
    {100, true, "SMALL PILE"},     {200, true, "RAINING GOLD"},
};

void show(platform::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}
// An index outside the list gives nullptr, which show() ignores, so a scene may wire up fewer than
// five objects.
platform::SceneObject* at(const std::vector<platform::SceneObject*>& list, int i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

SNIPER_DEFINE_TYPE(DailyBonus, "DailyBonus", [](auto& t) {
  t.field("claimButton", &DailyBonus::claimButton);
  t.field("glow", &DailyBonus::glow);
  t.field("checkmarks", &DailyBonus::checkmarks);
  t.field("rewardPanel", &DailyBonus::rewardPanel);
  t.field("rewardImg", &DailyBonus::rewardImg);
  t.field("rewardText", &DailyBonus::rewardText);
  t.field("rewardTitle", &DailyBonus::rewardTitle);
  t.field("cashimg", &DailyBonus::cashimg);
  t.field("goldimg", &DailyBonus::goldimg);
  t.operation("DayCheck", &DailyBonus::DayCheck);
  t.operation("ClaimButton", &DailyBonus::ClaimButton);
})

const DailyBonus::Gift* DailyBonus::gift(int step) { return step >= 1 && step <= kSteps ? &kLadder[step - 1] : nullptr; }

platform::ProfileStore& DailyBonus::profile() const { return *engine().services().profile; }

platform::DateTime DailyBonus::now() const { return engine().services().clock->now(); }

void DailyBonus::start() {
  // Runs once per profile: the flag keeps later starts from overwriting a real claim moment.
  if (profile().getInt("firstbonus") != 1) {
    profile().setString("DailyBonus", kFirstClaim);
    profile().setInt("firstbonus", 1);
  }
  DayCheck();
}

void DailyBonus::update() { showTicks(); }

int64_t DailyBonus::daysSinceClaim() const {
  std::optional<platform::DateTime> last = StoredMoment::read(profile(), "DailyBonus");
  if (!last) last = platform::parseDateTime(kFirstClaim);
  // The fraction is cut off: 86399 seconds give 0 days and 86400 give 1.
  return platform::secondsBetween(*last, now()) / kSecondsPerDay;
}

void DailyBonus::DayCheck() {
  // Without a stored moment the button stays as the scene has it.
  if (profile().hasKey("DailyBonus")) show(claimButton, daysSinceClaim() >= 1);
  placeGlow();
}

void DailyBonus::placeGlow() {
  const int day = profile().getInt("BonusDay");
  // An out-of-range value leaves the glows untouched.
  if (day < 0 || day >= kSteps) return;
  for (int i = 0; i < kSteps; ++i) show(at(glow, i), i == day);
}

void DailyBonus::showTicks() {
  const int taken = profile().getInt("bonustaken");
  if (taken < 0 || taken > kSteps) return;
  // Only zero clears ticks; other values just switch on the first `taken` ones. That is enough
  // because advanceLadder() counts up by one and then falls back to zero.
  if (taken == 0) {
    for (int i = 0; i < kSteps; ++i) show(at(checkmarks, i), false);
    return;
  }
  for (int i = 0; i < taken; ++i) show(at(checkmarks, i), true);
}

void DailyBonus::ClaimButton() {
  // Stored first, so that DayCheck() below finds zero days passed and keeps the button hidden. The
  // counters move last: payment needs the old glow, and DayCheck() lights the paid step again, so
  // the glow moves on only at the next DayCheck().
  profile().setString("DailyBonus", platform::formatDateTime(now()));
  payGlowingStep();
  if (rewardPanel) rewardPanel->show();
  show(claimButton, false);
  DayCheck();
  advanceLadder();
}

// The gift is the one the scene shows glowing; with no glow on, nothing is paid.
void DailyBonus::payGlowingStep() {
  for (int step = 1; step <= kSteps; ++step) {
    platform::SceneObject* g = at(glow, step - 1);
    if (!g || !g->activeSelf()) continue;
    // With BonusDay 3 the fourth glow is lit, so step 4 adds 100 to "gold" and shows "100 GOLD".
    const Gift& gift = kLadder[step - 1];
    const char* key = gift.gold ? "gold" : "cash";
    profile().addInt(key, gift.amount);
    if (rewardImg) rewardImg->sprite = gift.gold ? goldimg : cashimg;
    if (rewardText) rewardText->text = std::to_string(gift.amount) + (gift.gold ? " GOLD" : " CASH");
    if (rewardTitle) rewardTitle->text = gift.title;
  }
}

void DailyBonus::advanceLadder() {
  const int day = profile().getInt("BonusDay");
  // The fifth claim starts a new cycle, and the next update() then clears the ticks.
  if (day == kSteps - 1) {
    profile().setInt("BonusDay", 0);
    profile().setInt("bonustaken", 0);
  } else {
    profile().setInt("BonusDay", day + 1);
    profile().setInt("bonustaken", profile().getInt("bonustaken") + 1);
  }
}

}  // namespace game
