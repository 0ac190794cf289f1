/*
 * Spins a wheel and pays for where it stops. SpinFunction() or VipSpin() only sets `spin`;
 * fixedUpdate() then turns the wheel until `timer` runs out and looks up the stop angle with
 * sectorAt(). A prize goes through stopOnPrize(), which records and shows it, and then
 * GiveReward(), which pays it once. A blank just ends the spin, while an angle between sectors
 * starts another stretch of turning with a newly drawn time.
 */
#include "rewards/SpinningRewardSystem.h"

#include "platform/Engine.h"
#include "platform/clock/Clock.h"
#include "platform/clock/DateTime.h"
#include "platform/clock/Random.h"
#include "platform/math/Math.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/WheelOfFortune.h"

namespace game {

namespace {
enum class Kind { Cash, Gold, Energy };

struct Band {
  float from, to;  // both excluded
  int prize;       // 0: pays nothing
};
// In the order they are tested. The last band runs past 360 on purpose:
// it covers everything from 338.66 up.
constexpr Band kBands[] = {
    {24.032f, 68.227f, 1},   {69.957f, 113.516f, 0}, {115.0f, 157.73f, 2},  {159.35f, 201.92f, 3},
    {203.62f, 245.72f, 4},   {247.85f, 290.327f, 0}, {292.87f, 336.11f, 5}, {338.66f, 381.99f, 6},
};

// `title` is shown by stopOnPrize() and `paidText` replaces it once GiveReward() pays. The amounts
// in `paidText` are plain text, so a change in payPrize() must be repeated here.
struct Prize {
  Kind kind;
  const char* title;
  const char* paidText;
};
// Indexed by prize number minus one, in the numbering of kBands and payPrize().
constexpr Prize kPrizes[6] = {
    {Kind::Cash, "SMALL CASH REWARD", "500 CASH"},       {Kind::Energy, "TWO ENERGY REWARD", "2 ENERGY REWARD"},
    {Kind::Gold, "BIG GOLD REWARD", "15 GOLD"},          {Kind::Cash, "BIG CASH REWARD", "1500 CASH"},
    {Kind::Gold, "SMALL GOLD REWARD", "45 GOLD"},        {Kind::Energy, "ONE ENERGY REWARD", "1 ENERGY REWARD"},
};

constexpr int kFullEnergy = 10;

void add(platform::ProfileStore& p, const char* key, int amount) { p.addInt(key, amount); }
}  // namespace

SNIPER_DEFINE_TYPE(SpinningRewardSystem, "SpinningRewardSystem", [](auto& t) {
  t.field("timer", &SpinningRewardSystem::timer);
  t.field("spin", &SpinningRewardSystem::spin);
  t.field("CashReward_Panel", &SpinningRewardSystem::CashReward_Panel);
  t.field("rewardImage", &SpinningRewardSystem::rewardImage);
  t.field("rewardText", &SpinningRewardSystem::rewardText);
  t.field("cashRewardImage", &SpinningRewardSystem::cashRewardImage);
  t.field("goldRewardImage", &SpinningRewardSystem::goldRewardImage);
  t.field("energyRewardImage", &SpinningRewardSystem::energyRewardImage);
  t.field("rewardIndex", &SpinningRewardSystem::rewardIndex);
  t.field("re", &SpinningRewardSystem::re);
  t.operation("SpinFunction", &SpinningRewardSystem::SpinFunction);
  t.operation("VipSpin", &SpinningRewardSystem::VipSpin);
  t.operation("GiveReward", &SpinningRewardSystem::GiveReward);
})

SpinningRewardSystem::Sector SpinningRewardSystem::sectorAt(float degrees) {
  // Both bounds are excluded and the bands leave gaps: 200 is prize 3, 100 is a blank, and 69 lies
  // between two bands and gives Nothing.
  for (const Band& b : kBands)
    if (degrees > b.from && degrees < b.to) return b.prize ? Sector{Stop::Prize, b.prize} : Sector{Stop::Blank, 0};
  return {Stop::Nothing, 0};
}

platform::ProfileStore& SpinningRewardSystem::profile() const { return *engine().services().profile; }

void SpinningRewardSystem::start() {
  drawSpinTime();
  rewardIndex = 0;
  re = false;
}

void SpinningRewardSystem::drawSpinTime() {
  timer = static_cast<float>(engine().services().random->range(kMinSpinSeconds, kMaxSpinSeconds + 1));
}

float SpinningRewardSystem::angle() const { return transform().localEulerAngles().z; }

void SpinningRewardSystem::turn(float degrees) {
  platform::Transform& t = transform();
  // Multiplying on the right turns the wheel about its own axis, whatever tilt it already has.
  t.setLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(degrees), platform::Vec3(0, 0, 1)));
}

void SpinningRewardSystem::fixedUpdate() {
  if (!spin) return;
  if (timer > 0.0f) {
    timer -= engine().time().deltaTime;
    // The turn per step shrinks with the time left: 6 degrees with 4 seconds to go, 1.5 with one.
    turn(timer * kDegreesPerSecondLeft);
  }
  // Tested again so that the step in which the time runs out also settles the stop.
  if (timer > 0.0f) return;
  const Sector s = sectorAt(angle());
  if (s.stop == Stop::Prize) {
    // Has to come before GiveReward(), which pays by the rewardIndex set here.
    stopOnPrize(s.prize);
    GiveReward();
  } else if (s.stop == Stop::Blank) {
    spin = false;
  }
  // Gives the next spin its length or, when no sector matched and `spin` is still true, keeps this
  // one going.
  drawSpinTime();
}

void SpinningRewardSystem::stopOnPrize(int prize) {
  const Prize& p = kPrizes[prize - 1];
  profile().setFloat("spintimer", kSpinTimerMark);
  spin = false;
  profile().setString("timeHr", platform::formatDateTime(engine().services().clock->now()));
  // Closes the free spin after a prize, including one won by a VIP spin. A blank leaves the flag
  // as it was.
  WheelOfFortune::LetsSpin = false;
  if (CashReward_Panel) CashReward_Panel->setActive(true);
  if (rewardImage) {
    rewardImage->sprite = p.kind == Kind::Cash ? cashRewardImage : p.kind == Kind::Gold ? goldRewardImage : energyRewardImage;
  }
  if (rewardText) rewardText->text = p.title;
  rewardIndex = prize;
}

void SpinningRewardSystem::GiveReward() {
  // `re` bars a second payment until start() runs again, and an index of 0 means no prize has been
  // won yet. Both matter because the scene can call this operation directly.
  if (re || rewardIndex < 1 || rewardIndex > 6) return;
  if (rewardText) rewardText->text = kPrizes[rewardIndex - 1].paidText;
  payPrize(rewardIndex);
  re = true;
}

void SpinningRewardSystem::payPrize(int prize) {
  platform::ProfileStore& p = profile();
  switch (prize) {
    case 1: add(p, "cash", 500); break;
    case 2: {
      const int energy = p.getInt("energy");
      // Energy of 6 becomes 8, while 7, 8 and 9 become 10; a player at 10 or more keeps what they
      // have.
      if (energy <= 6) p.setInt("energy", energy + 2);
      else if (energy <= 9) p.setInt("energy", kFullEnergy);
      break;
    }
    case 3: add(p, "gold", 15); break;
    case 4: add(p, "cash", 1500); break;
    case 5: add(p, "gold", 45); break;
    case 6:
      // The test keeps this prize from lifting energy above 10.
      if (p.getInt("energy") <= 9) add(p, "energy", 1);
      break;
    default: break;
  }
}

void SpinningRewardSystem::SpinFunction() {
  if (!WheelOfFortune::LetsSpin) return;
  spin = true;
  profile().setInt("first", 1);
}

void SpinningRewardSystem::VipSpin() {
  const int gold = profile().getInt("gold");
  // Exactly 10 gold is enough and leaves 0. LetsSpin is not consulted on this path.
  if (gold < kVipPrice) return;
  spin = true;
  profile().setInt("gold", gold - kVipPrice);
}

}  // namespace game
