/*
 * Runs the armory screen by polling. Button operations only record a choice or switch panels and
 * flags; update() then turns that state into camera movement, lock badges, balances, the visible
 * rifle model and the list's scroll position. selectedGun links the steps, buttonPressed keeps the
 * list gliding until it arrives, and moveToFocused and moveToInitial pick the direction of the
 * inspect move. Ownership and balances are read from the profile each frame and never written
 * here.
 */
#include "armory/WeaponSelectionSceneNew.h"

#include <cmath>

#include "armory/WeaponSelectionCameraRotate.h"
#include "armory/WeaponTable.h"
#include "platform/Engine.h"
#include "platform/math/Math.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/AnimatedPanel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "profile/SceneNames.h"

namespace game {

namespace {
// Scroll value for each rifle, at index n - 1: rifle 1 rests at 0.85, rifle 6 at 0. The order must
// match the rifle numbers, and a new rifle needs its own entry, since a missing one would silently
// be 0.
constexpr float kListPositions[WeaponSelectionSceneNew::kRifles] = {0.85f, 0.675f, 0.512f, 0.342f, 0.174f, 0.0f};

// Skips null, so a scene may leave a reference unset and the other steps of the frame still run.
void show(platform::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}
void showPanel(platform::AnimatedPanel* p, bool on) {
  if (!p) return;
  if (on)
    p->show();
  else
    p->hide();
}
// Moves towards where the target is now, so a target that itself moves is followed. Both objects
// must be set, otherwise nothing happens.
void moveTowards(platform::SceneObject* mover, platform::SceneObject* target, float maxDistance) {
  if (!mover || !target) return;
  platform::Transform& t = mover->transform();
  t.setPosition(platform::math::moveTowards(t.position(), target->transform().position(), maxDistance));
}
float stepTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace

// Values given to selectedGun, buttonPressed, moveToFocused and moveToInitial through these fields
// last only until start() resets them. Operations take no argument here, which is why each rifle
// has its own button method passing its number to chooseGun().
SNIPER_DEFINE_TYPE(WeaponSelectionSceneNew, "WeaponSelectionSceneNew", [](auto& t) {
  t.field("cash", &WeaponSelectionSceneNew::cash);
  t.field("gold", &WeaponSelectionSceneNew::gold);
  t.field("guns", &WeaponSelectionSceneNew::guns);
  t.field("selectedGunsImages", &WeaponSelectionSceneNew::selectedGunsImages);
  t.field("weaponsPanel", &WeaponSelectionSceneNew::weaponsPanel);
  t.field("selectedGun", &WeaponSelectionSceneNew::selectedGun);
  t.field("weaponScroll", &WeaponSelectionSceneNew::weaponScroll);
  t.field("buttonPressed", &WeaponSelectionSceneNew::buttonPressed);
  t.field("upgradePanel", &WeaponSelectionSceneNew::upgradePanel);
  t.field("mainPanel", &WeaponSelectionSceneNew::mainPanel);
  t.field("animationCloseButton", &WeaponSelectionSceneNew::animationCloseButton);
  t.field("animationButton", &WeaponSelectionSceneNew::animationButton);
  t.field("cameraInitailPoint", &WeaponSelectionSceneNew::cameraInitailPoint);
  t.field("cameraFocusedPoint", &WeaponSelectionSceneNew::cameraFocusedPoint);
  t.field("gunsAndAmbiance", &WeaponSelectionSceneNew::gunsAndAmbiance);
  t.field("initialCamera", &WeaponSelectionSceneNew::initialCamera);
  t.field("focusedCamera", &WeaponSelectionSceneNew::focusedCamera);
  t.field("initcameraPoint", &WeaponSelectionSceneNew::initcameraPoint);
  t.field("lock2", &WeaponSelectionSceneNew::lock2);
  t.field("lock3", &WeaponSelectionSceneNew::lock3);
  t.field("lock4", &WeaponSelectionSceneNew::lock4);
  t.field("lock5", &WeaponSelectionSceneNew::lock5);
  t.field("lock6", &WeaponSelectionSceneNew::lock6);
  t.field("equipButton", &WeaponSelectionSceneNew::equipButton);
  t.field("upgradeButton", &WeaponSelectionSceneNew::upgradeButton);
  t.field("BuyButton", &WeaponSelectionSceneNew::BuyButton);
  t.field("gun2Img", &WeaponSelectionSceneNew::gun2Img);
  t.field("gun3Img", &WeaponSelectionSceneNew::gun3Img);
  t.field("gun4Img", &WeaponSelectionSceneNew::gun4Img);
  t.field("gun5Img", &WeaponSelectionSceneNew::gun5Img);
  t.field("gun6Img", &WeaponSelectionSceneNew::gun6Img);
  t.field("buyImage", &WeaponSelectionSceneNew::buyImage);
  t.field("cashPrice", &WeaponSelectionSceneNew::cashPrice);
  t.field("goldPrice", &WeaponSelectionSceneNew::goldPrice);
  t.field("BuyTitleText", &WeaponSelectionSceneNew::BuyTitleText);
  t.field("buyPanel", &WeaponSelectionSceneNew::buyPanel);
  t.field("moveToFocused", &WeaponSelectionSceneNew::moveToFocused);
  t.field("moveToInitial", &WeaponSelectionSceneNew::moveToInitial);
  t.field("cameraRotatePoint", &WeaponSelectionSceneNew::cameraRotatePoint);
  t.operation("Gun1Button", &WeaponSelectionSceneNew::Gun1Button);
  t.operation("Gun2Button", &WeaponSelectionSceneNew::Gun2Button);
  t.operation("Gun3Button", &WeaponSelectionSceneNew::Gun3Button);
  t.operation("Gun4Button", &WeaponSelectionSceneNew::Gun4Button);
  t.operation("Gun5Button", &WeaponSelectionSceneNew::Gun5Button);
  t.operation("Gun6Button", &WeaponSelectionSceneNew::Gun6Button);
  t.operation("UpgradesButton", &WeaponSelectionSceneNew::UpgradesButton);
  t.operation("BackFromUpgrade", &WeaponSelectionSceneNew::BackFromUpgrade);
  t.operation("AnimationButton", &WeaponSelectionSceneNew::AnimationButton);
  t.operation("AnimationCloseFunction", &WeaponSelectionSceneNew::AnimationCloseFunction);
  t.operation("BuyButtonFunction", &WeaponSelectionSceneNew::BuyButtonFunction);
  t.operation("BackToMain", &WeaponSelectionSceneNew::BackToMain);
})

float WeaponSelectionSceneNew::listPosition(int n) { return n >= 1 && n <= kRifles ? kListPositions[n - 1] : -1.0f; }

// The engine must have a profile service by the first update(), as the pointer is used without a
// test.
platform::ProfileStore& WeaponSelectionSceneNew::profile() const { return *engine().services().profile; }

// Rifle 1 has no lock badge, so it gives nullptr like any number outside 2..6; show() accepts
// that.
platform::SceneObject* WeaponSelectionSceneNew::lock(int n) const {
  switch (n) {
    case 2: return lock2;
    case 3: return lock3;
    case 4: return lock4;
    case 5: return lock5;
    case 6: return lock6;
    default: return nullptr;
  }
}

// Non-null exactly for 2..6. Callers that dereference the result must check the range first, as
// BuyButtonFunction() does.
const std::string* WeaponSelectionSceneNew::picture(int n) const {
  switch (n) {
    case 2: return &gun2Img;
    case 3: return &gun3Img;
    case 4: return &gun4Img;
    case 5: return &gun5Img;
    case 6: return &gun6Img;
    default: return nullptr;
  }
}

// The screen opens on rifle 1, and with buttonPressed false the list stays where the scene put it
// until a rifle is chosen.
void WeaponSelectionSceneNew::start() {
  buttonPressed = false;
  moveToFocused = false;
  moveToInitial = false;
  selectedGun = 1;
}

void WeaponSelectionSceneNew::update() {
  CameraInAndOut();
  HandlingGunsLocks();
  // Read again every frame, so a balance changed elsewhere shows up without any notification.
  if (cash) cash->text = std::to_string(profile().getInt("cash"));
  if (gold) gold->text = std::to_string(profile().getInt("gold"));
  GunsActivation();
  GunsScrollMoverOnButton();
}

void WeaponSelectionSceneNew::CameraInAndOut() {
  // Scaled by frame time so the speed does not depend on the frame rate: a frame of 0.02 s moves 5
  // * 0.02 = 0.1 units.
  const float step = kMoveSpeed * engine().time().deltaTime;
  // Arrival does not clear either flag; the move is applied again each frame until the other
  // inspect button swaps them.
  if (moveToFocused) {
    moveTowards(gunsAndAmbiance, cameraFocusedPoint, step);
    moveTowards(initialCamera, focusedCamera, step);
  }
  // Only the way back turns the pivot, because inspect mode may have left it at any angle.
  if (moveToInitial) {
    moveTowards(gunsAndAmbiance, cameraInitailPoint, step);
    moveTowards(initialCamera, initcameraPoint, step);
    turnPivotBack(kTurnSpeed * engine().time().deltaTime);
  }
}

// Each angle is moved as a plain number, so a turn across 0/360 goes the long way.
void WeaponSelectionSceneNew::turnPivotBack(float maxDegrees) {
  // The three axes are stepped independently, each by at most maxDegrees, so they can arrive in
  // different frames.
  if (!cameraRotatePoint || !initcameraPoint) return;
  platform::Transform& pivot = cameraRotatePoint->transform();
  const platform::Vec3 from = pivot.eulerAngles();
  const platform::Vec3 to = initcameraPoint->transform().localEulerAngles();
  pivot.setEulerAngles({stepTowards(from.x, to.x, maxDegrees), stepTowards(from.y, to.y, maxDegrees),
                        stepTowards(from.z, to.z, maxDegrees)});
}

void WeaponSelectionSceneNew::HandlingGunsLocks() {
  const int n = selectedGun;
  // Rifle 1 is treated as owned without asking the profile.
  if (n == 1) {
    show(equipButton, true);
    show(upgradeButton, true);
    show(BuyButton, false);
    return;
  }
  if (n < 2 || n > kRifles) return;
  // Only the value 1 counts as owned. Just the selected rifle's badge is refreshed; the others
  // keep their last state until they are selected.
  const bool owned = profile().getInt(WeaponTable::ownershipKey(n)) == 1;
  show(lock(n), !owned);
  show(equipButton, owned);
  show(upgradeButton, owned);
  show(BuyButton, !owned);
}

// guns is in rifle order, rifle n at index n - 1. Exactly the selected model is shown, and a list
// shorter than six simply shows nothing for the rifles it lacks.
void WeaponSelectionSceneNew::GunsActivation() {
  for (size_t i = 0; i < guns.size(); ++i) show(guns[i], static_cast<int>(i) == selectedGun - 1);
}

void WeaponSelectionSceneNew::GunsScrollMoverOnButton() {
  const float target = listPosition(selectedGun);
  // The test is < 0 because 0 is a real position, that of rifle 6; only the -1 from listPosition()
  // means there is none.
  if (!buttonPressed || !weaponScroll || target < 0.0f) return;
  // The exact comparison can succeed because stepTowards() ends on the target itself. At 0.5 per
  // second, going from 0.85 to 0.512 takes about 0.68 s. One frame after arrival buttonPressed is
  // cleared, and from then on the scrollbar is left alone.
  if (weaponScroll->value != target)
    weaponScroll->setValue(stepTowards(weaponScroll->value, target, kGlideSpeed * engine().time().deltaTime));
  else
    buttonPressed = false;
}

// Sets state only; the next update() swaps the model, buttons and badge. Choosing the rifle
// already selected still sets buttonPressed, which brings a scrolled list back to it.
void WeaponSelectionSceneNew::chooseGun(int n) {
  selectedGun = n;
  buttonPressed = true;
}

void WeaponSelectionSceneNew::highlightEntry(int n) {
  for (size_t i = 0; i < selectedGunsImages.size(); ++i) show(selectedGunsImages[i], static_cast<int>(i) == n - 1);
}

void WeaponSelectionSceneNew::UpgradesButton() {
  showPanel(upgradePanel, true);
  show(weaponsPanel, false);
}

void WeaponSelectionSceneNew::BackFromUpgrade() {
  showPanel(upgradePanel, false);
  show(weaponsPanel, true);
}

// The two move flags are tested separately in CameraInAndOut(), so they must be set as opposites;
// with both true the stand would be pulled both ways in one frame.
void WeaponSelectionSceneNew::AnimationButton() {
  showPanel(mainPanel, false);
  showPanel(upgradePanel, false);
  show(animationCloseButton, true);
  show(animationButton, false);
  moveToFocused = true;
  moveToInitial = false;
  WeaponSelectionCameraRotate::inspectBool = true;
}

// Ends inspect mode in the same call that starts the way back, so the pivot's inspect rotation
// does not work against turnPivotBack(). The upgrade panel stays hidden even if it was open
// before.
void WeaponSelectionSceneNew::AnimationCloseFunction() {
  showPanel(mainPanel, true);
  show(animationButton, true);
  moveToFocused = false;
  moveToInitial = true;
  WeaponSelectionCameraRotate::inspectBool = false;
}

void WeaponSelectionSceneNew::BuyButtonFunction() {
  const int n = selectedGun;
  const Rifle* r = WeaponTable::find(n);
  // This range check is what makes dereferencing picture(n) below valid, and it leaves the panel
  // closed for rifle 1.
  if (n < 2 || n > kRifles || !r) return;
  showPanel(buyPanel, true);
  if (buyImage) buyImage->sprite = *picture(n);
  // Both price texts are the same constant for every rifle; only the picture and the title depend
  // on n.
  if (cashPrice) cashPrice->text = kPriceText;
  if (goldPrice) goldPrice->text = kPriceText;
  if (BuyTitleText) BuyTitleText->text = r->armoryLabel;
}

void WeaponSelectionSceneNew::BackToMain() { engine().loadScene(SceneNames::kMainMenu); }

}  // namespace game
