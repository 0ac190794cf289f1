/*
 * Runs the rifle catalogue from one static number, the shown rifle, which each frame's steps turn
 * into models, stat bars, badges and buttons. The next and previous buttons do not change that
 * number: they set a flag, update slides the strip, and StripMoved picks the rifle whose rest
 * position is near. Purchases, the equipped rifle and requests to glide to a rifle live in the
 * profile store. Routines end the timed moves and follow the scene load.
 */
#include "armory/WeaponSelection.h"

#include <cmath>
#include <memory>

#include "armory/WeaponTable.h"
#include "platform/Engine.h"
#include "platform/math/Math.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/services/DebugLog.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/Text.h"
#include "profile/SceneNames.h"
#include "profile/SessionState.h"

namespace game {

int WeaponSelection::selectedGun = 0;

namespace {
// The constant exists so that the registration runs during static initialisation; its value is not
// read.
[[maybe_unused]] const bool selectedGunReg = platform::registerStatic("WeaponSelection", "selectedGun", &WeaponSelection::selectedGun);

// Negative because 0 is a real target: rifle 2 moves back to 0.
constexpr float kNone = -1.0f;
constexpr float kStripPositions[WeaponTable::kRifles] = {0.0f, 0.107f, 0.22f, 0.34f, 0.44f, 0.562f, 0.667f, 0.773f, 0.888f};
// Entry n - 1 lies 0.001 to 0.003 past the rest position of rifle n + 1, so a forward move fully
// reaches it. The last rifle has nowhere to go.
constexpr float kForwardTargets[WeaponTable::kRifles] = {0.108f, 0.223f, 0.341f, 0.441f, 0.563f, 0.668f, 0.774f, 0.889f, kNone};
// The mirror of the forward table: 0.001 short of the previous rifle's rest position, except for
// rifle 2, whose target is exactly 0.
constexpr float kBackwardTargets[WeaponTable::kRifles] = {kNone, 0.0f, 0.106f, 0.219f, 0.339f, 0.439f, 0.561f, 0.666f, 0.772f};

// Maps a rifle number to its own separately registered field, so the order here must follow the
// rifle numbers.
platform::SceneObject* WeaponSelection::* const kLocks[WeaponTable::kRifles] = {
    &WeaponSelection::lock1, &WeaponSelection::lock2, &WeaponSelection::lock3, &WeaponSelection::lock4, &WeaponSelection::lock5,
    &WeaponSelection::lock6, &WeaponSelection::lock7, &WeaponSelection::lock8, &WeaponSelection::lock9};
std::string WeaponSelection::* const kPictures[WeaponTable::kRifles] = {
    &WeaponSelection::gun1, &WeaponSelection::gun2, &WeaponSelection::gun3, &WeaponSelection::gun4, &WeaponSelection::gun5,
    &WeaponSelection::gun6, &WeaponSelection::gun7, &WeaponSelection::gun8, &WeaponSelection::gun9};

// This helper and the two below skip null references, so a scene may leave a widget unset.
void show(platform::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}
void setText(platform::Text* t, const std::string& s) {
  if (t) t->text = s;
}
void setFill(platform::Image* i, float v) {
  if (i) i->setFillAmount(v);
}
// Rifles count from 1 and the table from 0. The range test keeps a number such as 0, the value of
// selectedGun before start, from reading outside the table.
float tableValue(const float (&table)[WeaponTable::kRifles], int n) {
  return n >= 1 && n <= WeaponTable::kRifles ? table[n - 1] : kNone;
}
}  // namespace

SNIPER_DEFINE_TYPE(WeaponSelection, "WeaponSelection", [](auto& t) {
  t.field("name", &WeaponSelection::name);
  t.field("tier", &WeaponSelection::tier);
  t.field("guns", &WeaponSelection::guns);
  t.field("lock1", &WeaponSelection::lock1);
  t.field("lock2", &WeaponSelection::lock2);
  t.field("lock3", &WeaponSelection::lock3);
  t.field("lock4", &WeaponSelection::lock4);
  t.field("lock5", &WeaponSelection::lock5);
  t.field("lock6", &WeaponSelection::lock6);
  t.field("lock7", &WeaponSelection::lock7);
  t.field("lock8", &WeaponSelection::lock8);
  t.field("lock9", &WeaponSelection::lock9);
  t.field("nextButton", &WeaponSelection::nextButton);
  t.field("buyPanel", &WeaponSelection::buyPanel);
  t.field("buyGunImage", &WeaponSelection::buyGunImage);
  t.field("buyGunName", &WeaponSelection::buyGunName);
  t.field("buyGunPriceCash", &WeaponSelection::buyGunPriceCash);
  t.field("buyGunPriceGold", &WeaponSelection::buyGunPriceGold);
  t.field("levelRequired", &WeaponSelection::levelRequired);
  t.field("gun1", &WeaponSelection::gun1);
  t.field("gun2", &WeaponSelection::gun2);
  t.field("gun3", &WeaponSelection::gun3);
  t.field("gun4", &WeaponSelection::gun4);
  t.field("gun5", &WeaponSelection::gun5);
  t.field("gun6", &WeaponSelection::gun6);
  t.field("gun7", &WeaponSelection::gun7);
  t.field("gun8", &WeaponSelection::gun8);
  t.field("gun9", &WeaponSelection::gun9);
  t.field("buyGunButton", &WeaponSelection::buyGunButton);
  t.field("cantBuyPanel", &WeaponSelection::cantBuyPanel);
  t.field("cantBuyText", &WeaponSelection::cantBuyText);
  t.field("index", &WeaponSelection::index);
  t.field("timer", &WeaponSelection::timer);
  t.field("damage", &WeaponSelection::damage);
  t.field("range", &WeaponSelection::range);
  t.field("stability", &WeaponSelection::stability);
  t.field("reloadtime", &WeaponSelection::reloadtime);
  t.field("loadingImage", &WeaponSelection::loadingImage);
  t.field("progress", &WeaponSelection::progress);
  t.field("gunScroll", &WeaponSelection::gunScroll);
  t.field("gunNextButton", &WeaponSelection::gunNextButton);
  t.field("gunPreviousButton", &WeaponSelection::gunPreviousButton);
  t.field("moveForward", &WeaponSelection::moveForward);
  t.field("moveBackward", &WeaponSelection::moveBackward);
  t.field("weaponPanel", &WeaponSelection::weaponPanel);
  t.field("loadingPanel", &WeaponSelection::loadingPanel);
  t.field("lockedImage", &WeaponSelection::lockedImage);
  t.field("unlockedImage", &WeaponSelection::unlockedImage);
  t.field("equippedImage", &WeaponSelection::equippedImage);
  t.field("comingSoonImage", &WeaponSelection::comingSoonImage);
  t.operation("BuyGunGenericButton", &WeaponSelection::BuyGunGenericButton);
  t.operation("BackFromBuy", &WeaponSelection::BackFromBuy);
  t.operation("BuyMainFunctionCash", &WeaponSelection::BuyMainFunctionCash);
  t.operation("BuyMainFunctionGold", &WeaponSelection::BuyMainFunctionGold);
  t.operation("NextButton", &WeaponSelection::NextButton);
  t.operation("BackButton", &WeaponSelection::BackButton);
  t.operation("NextGunFunction", &WeaponSelection::NextGunFunction);
  t.operation("PreviousGunFunction", &WeaponSelection::PreviousGunFunction);
  t.operation("StripMoved", &WeaponSelection::StripMoved);
})

float WeaponSelection::stripPosition(int n) { return tableValue(kStripPositions, n); }
float WeaponSelection::forwardTarget(int n) { return tableValue(kForwardTargets, n); }
float WeaponSelection::backwardTarget(int n) { return tableValue(kBackwardTargets, n); }

// Dereferenced without a test, so the engine must have its profile store before start or update
// runs.
platform::ProfileStore& WeaponSelection::profile() const { return *engine().services().profile; }

bool WeaponSelection::owns(int n) const { return profile().getInt(WeaponTable::ownershipKey(n)) == 1; }

platform::SceneObject* WeaponSelection::lock(int n) const {
  return n >= 1 && n <= WeaponTable::kRifles ? this->*kLocks[n - 1] : nullptr;
}

// Unlike lock, this does not check the range. Its one caller first makes sure that
// WeaponTable::find knows the rifle.
const std::string& WeaponSelection::picture(int n) const { return this->*kPictures[n - 1]; }

// Without a scroll bar the strip reads as 0 and setStrip does nothing.
float WeaponSelection::stripValue() const { return gunScroll ? gunScroll->value : 0.0f; }

void WeaponSelection::setStrip(float value) {
  if (gunScroll) gunScroll->setValue(value);
}

void WeaponSelection::start() {
  index = 0;
  timer = kCantBuySeconds;
  setStrip(0.0f);
  // Set outright because the static keeps its value from an earlier visit, and moving the strip to
  // 0 need not count as a change if it was there already.
  selectedGun = 1;
  profile().setInt("ingamescope", 1);
}

// The order matters because several steps switch the same buttons and the last one wins.
// CheckGunsLocks comes after LockedImages and the coming-soon test, so its choice for the buy
// button stands while the weapon panel is active.
void WeaponSelection::update() {
  logShownRifle();
  // A strip at 0.31 goes back to 0.222, which is 0.002 from rifle 3's rest position and so within
  // kStripCatch.
  if (stripValue() > kStripLimit) setStrip(kStripSnapBack);
  if (comingSoonImage && comingSoonImage->activeSelf()) show(buyGunButton, false);
  LockedImages();
  StatsCheck();
  GunsTransitionsOnButtons();
  SmoothingGunsRect();
  platform::Spinner::turn(loadingImage, kSpinnerStep);
  ActivatingAndDeactiviatingGuns();
  if (weaponPanel && weaponPanel->activeInHierarchy()) CheckGunsLocks();
  countDownCantBuy();
}

void WeaponSelection::logShownRifle() {
  engine().services().log->write(std::to_string(selectedGun));
}

void WeaponSelection::LockedImages() {
  const int n = selectedGun;
  // Tested before ownership, so an equipped rifle gets the equipped badge and not the unlocked
  // one. Each branch sets all three badges, which leaves just one of them on.
  if (profile().getInt("ingamesniper") == n) {
    show(equippedImage, true);
    show(lockedImage, false);
    show(unlockedImage, false);
    if (n == 1) show(buyGunButton, false);
  } else if (owns(n)) {
    show(unlockedImage, true);
    show(lockedImage, false);
    show(equippedImage, false);
  } else {
    show(lockedImage, true);
    show(unlockedImage, false);
    show(equippedImage, false);
  }
}

void WeaponSelection::StatsCheck() {
  const Rifle* r = WeaponTable::find(selectedGun);
  // An unknown rifle leaves the bars as they were.
  if (!r) return;
  setFill(damage, r->damage);
  setFill(range, r->range);
  setFill(stability, r->stability);
  setFill(reloadtime, r->reloadTime);
}

void WeaponSelection::GunsTransitionsOnButtons() {
  if (moveForward) {
    // A routine starts on every frame the flag is set, and the first to wake clears it after
    // kMoveSeconds. Time usually ends the move, not the target: from 0, nine steps reach 0.09,
    // StripMoved picks rifle 2 at 0.107, and the target becomes 0.223.
    startRoutine(NextLevelStupidShit());
    const float target = forwardTarget(selectedGun);
    if (target >= 0.0f && stripValue() < target) setStrip(stripValue() + kStripStep);
  }
  if (moveBackward) {
    startRoutine(NextLevelStupidShit());
    const float target = backwardTarget(selectedGun);
    if (target >= 0.0f && stripValue() > target) setStrip(stripValue() - kStripStep);
  }
}

void WeaponSelection::SmoothingGunsRect() {
  const int requested = profile().getInt("weapon");
  // A request the table does not know, such as the cleared value 0, leaves the strip alone.
  if (!WeaponTable::find(requested)) return;
  // Halves the remaining distance each frame. From 0 towards rifle 3 at 0.22 the strip goes 0.11,
  // 0.165, 0.1925, 0.20625; the first is close enough to show rifle 2 in passing, the fourth shows
  // rifle 3.
  setStrip(platform::math::lerp(stripValue(), stripPosition(requested), 0.5f));
  startRoutine(ThisWholeGameIsStupid());
}

void WeaponSelection::ActivatingAndDeactiviatingGuns() {
  const int n = selectedGun;
  // guns[0] is rifle 1. If the number fits no entry, every model is hidden.
  for (size_t i = 0; i < guns.size(); ++i) show(guns[i], static_cast<int>(i) == n - 1);
  const Rifle* r = WeaponTable::find(n);
  if (!r) return;
  // Past the rifles for sale only the coming-soon image changes; name, tier and arrows keep their
  // last state.
  if (n <= WeaponTable::kBuyable) {
    show(comingSoonImage, false);
    show(gunNextButton, true);
    show(gunPreviousButton, n != 1);
    setText(name, r->name);
    setText(tier, r->tierText);
  } else {
    show(comingSoonImage, true);
  }
}

void WeaponSelection::CheckGunsLocks() {
  const int n = selectedGun;
  if (owns(n)) {
    // For the equipped rifle neither button is touched, so the equip button stays hidden after
    // NextButton hides it.
    if (profile().getInt("ingamesniper") != n) {
      show(nextButton, true);
      show(buyGunButton, false);
    }
  } else {
    show(nextButton, false);
    show(buyGunButton, true);
  }
  // Covers all the rifles, not just the shown one. Locks are only ever hidden here; nothing in
  // this class shows one again.
  for (int r = 1; r <= WeaponTable::kRifles; ++r)
    if (owns(r)) show(lock(r), false);
}

void WeaponSelection::countDownCantBuy() {
  if (!cantBuyPanel || !cantBuyPanel->activeSelf()) return;
  // Runs only while the panel is up. A second refusal in that time replaces the text but does not
  // restart the two seconds.
  timer -= engine().time().deltaTime;
  if (timer <= 0.0f) {
    cantBuyPanel->setActive(false);
    timer = kCantBuySeconds;
  }
}

void WeaponSelection::showCantBuy(const char* message) {
  show(cantBuyPanel, true);
  setText(cantBuyText, message);
}

void WeaponSelection::BuyGunGenericButton() {
  // Both purchase methods refuse unless this is 1. It is set even when the panel does not open,
  // and BackFromBuy leaves it; start puts it back to 0.
  index = 1;
  const int n = selectedGun;
  const Rifle* r = WeaponTable::find(n);
  if (!r || owns(n)) return;
  show(buyPanel, true);
  if (buyGunImage) buyGunImage->sprite = picture(n);
  setText(buyGunName, r->name);
  setText(buyGunPriceCash, WeaponTable::cashPriceText(n));
  setText(buyGunPriceGold, WeaponTable::goldPriceText(n));
  setText(levelRequired, r->levelText);
}

void WeaponSelection::BackFromBuy() { show(buyPanel, false); }

// Only rifles 1 to 3 are for sale. A rifle already owned is never charged
// for again, even if the shown rifle changed under an open buy panel.
void WeaponSelection::BuyMainFunctionCash() {
  const int n = selectedGun;
  // The range test also makes the unchecked use of find's result below possible.
  if (index != 1 || n < 1 || n > WeaponTable::kBuyable || owns(n)) return;
  const int price = WeaponTable::find(n)->cashPrice;
  const int cash = profile().getInt("cash");
  // Having exactly the price is enough and leaves a balance of 0.
  if (cash >= price) {
    profile().setInt(WeaponTable::ownershipKey(n), 1);
    profile().setInt("cash", cash - price);
    show(buyPanel, false);
  } else {
    showCantBuy(n == 2 ? "Not Enough Cash!!!" : "UNLOCKABLE IN TONKA HEIGHTS!!!");
  }
}

void WeaponSelection::BuyMainFunctionGold() {
  const int n = selectedGun;
  // The same conditions as for cash, but paid from the separate gold balance, with one refusal
  // text for all rifles.
  if (index != 1 || n < 1 || n > WeaponTable::kBuyable || owns(n)) return;
  const int price = WeaponTable::find(n)->goldPrice;
  const int gold = profile().getInt("gold");
  if (gold >= price) {
    profile().setInt(WeaponTable::ownershipKey(n), 1);
    profile().setInt("gold", gold - price);
    show(buyPanel, false);
  } else {
    showCantBuy("NOT ENOUGH GOLD!!!");
  }
}

// Equips the shown rifle rather than moving to another; a rifle that is not owned is ignored. The
// badge follows in the next update.
void WeaponSelection::NextButton() {
  const int n = selectedGun;
  if (!WeaponTable::find(n) || !owns(n)) return;
  profile().setInt("ingamesniper", n);
  show(nextButton, false);
}

void WeaponSelection::BackButton() {
  SessionState::leveltoload = SceneNames::indexOf(engine(), SceneNames::kMainMenu);
  startRoutine(LoadAsync(std::string(SceneNames::kMainMenu)));
}

void WeaponSelection::NextGunFunction() {
  // Only one direction may be set, or the two steps in GunsTransitionsOnButtons would work against
  // each other. The movement itself waits for update.
  moveForward = true;
  moveBackward = false;
}

void WeaponSelection::PreviousGunFunction() {
  moveBackward = true;
  moveForward = false;
}

void WeaponSelection::StripMoved(float value) {
  // Rest positions are at least 0.1 apart and the catch reaches 0.02 each way, so no more than one
  // rifle matches. Between them, at 0.165 for example, the last choice stays.
  for (int n = 1; n <= WeaponTable::kRifles; ++n)
    if (std::fabs(value - stripPosition(n)) <= kStripCatch) selectedGun = n;
}

// The name is taken by value because the routine lives on after BackButton returns, when a
// reference could be dangling.
platform::Routine WeaponSelection::LoadAsync(std::string scene) {
  show(loadingPanel, true);
  show(loadingImage, true);
  std::shared_ptr<platform::SceneLoadOperation> op = engine().loadSceneAsync(scene);
  while (!op->isDone) {
    progress = op->progress;
    co_await platform::NextFrame();
  }
  // The loop ends without copying the progress of the finished load, so it is read once more.
  progress = op->progress;
}

platform::Routine WeaponSelection::NextLevelStupidShit() {
  if (!moveForward && !moveBackward) co_return;
  co_await platform::Wait(kMoveSeconds);
  // Clears both flags, whichever direction started the wait.
  moveForward = false;
  moveBackward = false;
}

platform::Routine WeaponSelection::ThisWholeGameIsStupid() {
  if (profile().getInt("weapon") == 0) co_return;
  co_await platform::Wait(kMarkerClearSeconds);
  // Ends the glide in SmoothingGunsRect. Until then the strip is pulled to the requested rifle
  // every frame, against any other movement.
  profile().setInt("weapon", 0);
}

// Nothing starts this one: the marker it clears is never set.
platform::Routine WeaponSelection::ThisJustGotEvenStupider() {
  if (profile().getInt("sc") == 0) co_return;
  co_await platform::Wait(kMarkerClearSeconds);
  profile().setInt("sc", 0);
}

}  // namespace game
