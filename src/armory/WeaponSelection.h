// The rifle catalogue: a strip of rifle models with next and previous
// buttons, four stat bars, ownership badges, the buy panel (cash or gold),
// the equip button, a cannot-buy message that stays two seconds, and the
// way back to the main menu. Ownership and the equipped rifle are re-read
// from the profile every frame, so a purchase or an equip shows at once.
// Depends on the engine core, the UI widgets, the profile store, the debug
// log, the weapon table and the shared session state (SessionState).
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class Image;
class ProfileStore;
class Scrollbar;
class Text;
}  // namespace platform

namespace game {

class WeaponSelection : public platform::Component {
  SNIPER_COMPONENT(WeaponSelection)
 public:
  // Rifle shown in the rifle catalogue (1..9); set to 1 when the catalogue opens.
  static int selectedGun;

  static constexpr float kCantBuySeconds = 2.0f;
  static constexpr float kStripLimit = 0.3f;
  static constexpr float kStripSnapBack = 0.222f;
  static constexpr float kStripStep = 0.01f;
  static constexpr float kMoveSeconds = 0.25f;
  static constexpr float kMarkerClearSeconds = 0.5f;
  static constexpr float kSpinnerStep = -5.0f;
  // How close the strip must come to a rifle's rest position to show it.
  static constexpr float kStripCatch = 0.02f;

  platform::Text* name = nullptr;
  platform::Text* tier = nullptr;
  std::vector<platform::SceneObject*> guns;
  platform::SceneObject* lock1 = nullptr;
  platform::SceneObject* lock2 = nullptr;
  platform::SceneObject* lock3 = nullptr;
  platform::SceneObject* lock4 = nullptr;
  platform::SceneObject* lock5 = nullptr;
  platform::SceneObject* lock6 = nullptr;
  platform::SceneObject* lock7 = nullptr;
  platform::SceneObject* lock8 = nullptr;
  platform::SceneObject* lock9 = nullptr;
  platform::SceneObject* nextButton = nullptr;
  platform::SceneObject* buyPanel = nullptr;
  platform::Image* buyGunImage = nullptr;
  platform::Text* buyGunName = nullptr;
  platform::Text* buyGunPriceCash = nullptr;
  platform::Text* buyGunPriceGold = nullptr;
  platform::Text* levelRequired = nullptr;
  std::string gun1, gun2, gun3, gun4, gun5, gun6, gun7, gun8, gun9;
  platform::SceneObject* buyGunButton = nullptr;
  platform::SceneObject* cantBuyPanel = nullptr;
  platform::Text* cantBuyText = nullptr;
  platform::Image* damage = nullptr;
  platform::Image* range = nullptr;
  platform::Image* stability = nullptr;
  platform::Image* reloadtime = nullptr;
  platform::SceneObject* loadingImage = nullptr;
  platform::Scrollbar* gunScroll = nullptr;
  platform::SceneObject* gunNextButton = nullptr;
  platform::SceneObject* gunPreviousButton = nullptr;
  platform::SceneObject* weaponPanel = nullptr;
  platform::SceneObject* loadingPanel = nullptr;
  platform::SceneObject* lockedImage = nullptr;
  platform::SceneObject* unlockedImage = nullptr;
  platform::SceneObject* equippedImage = nullptr;
  platform::SceneObject* comingSoonImage = nullptr;

  void start() override;
  void update() override;

  // Buttons.
  void BuyGunGenericButton();
  void BackFromBuy();
  void BuyMainFunctionCash();
  void BuyMainFunctionGold();
  void NextButton();
  void BackButton();
  void NextGunFunction();
  void PreviousGunFunction();
  // The strip's scroll bar moved (bound to its value changes): the rifle
  // whose rest position the strip has reached becomes the one shown.
  void StripMoved(float value);

  // Frame steps.
  void LockedImages();
  void StatsCheck();
  void GunsTransitionsOnButtons();
  void SmoothingGunsRect();
  void ActivatingAndDeactiviatingGuns();
  void CheckGunsLocks();

  // Where the strip rests for rifle n; its forward and backward targets
  // (negative where a rifle has none).
  static float stripPosition(int n);
  static float forwardTarget(int n);
  static float backwardTarget(int n);

  int buyIndex() const { return index; }
  float cantBuyTimer() const { return timer; }
  float loadProgress() const { return progress; }
  bool movingForward() const { return moveForward; }
  bool movingBackward() const { return moveBackward; }

 private:
  platform::Routine LoadAsync(std::string scene);
  platform::Routine NextLevelStupidShit();
  platform::Routine ThisWholeGameIsStupid();
  platform::Routine ThisJustGotEvenStupider();

  platform::ProfileStore& profile() const;
  bool owns(int n) const;
  platform::SceneObject* lock(int n) const;
  const std::string& picture(int n) const;
  float stripValue() const;
  void setStrip(float value);
  void showCantBuy(const char* message);
  void countDownCantBuy();
  void logShownRifle();

  int index = 0;
  float timer = kCantBuySeconds;
  float progress = 0.0f;
  bool moveForward = false;
  bool moveBackward = false;
};

}  // namespace game
