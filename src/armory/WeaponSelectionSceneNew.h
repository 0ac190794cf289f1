// The 3D armory screen: rifles 1 to 6 on a stand, the balances, a gliding
// list of rifle entries, a lock badge per rifle, the equip, upgrade and buy
// buttons (the buy panel only shows prices here; rifles are bought in the
// catalogue), and an inspect mode in which the stand and the camera move to
// close-up positions and back.
// Depends on the engine core, the UI widgets, the profile store, the weapon
// table and the armory camera's inspect flag.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class AnimatedPanel;
class Image;
class ProfileStore;
class Scrollbar;
class Text;
}  // namespace platform

namespace game {

class WeaponSelectionSceneNew : public platform::Component {
  SNIPER_COMPONENT(WeaponSelectionSceneNew)
 public:
  static constexpr int kRifles = 6;
  static constexpr float kMoveSpeed = 5.0f;     // units per second
  static constexpr float kTurnSpeed = 200.0f;   // degrees per second
  static constexpr float kGlideSpeed = 0.5f;    // list scroll per second
  static constexpr const char* kPriceText = "100";

  platform::Text* cash = nullptr;
  platform::Text* gold = nullptr;
  std::vector<platform::SceneObject*> guns;
  std::vector<platform::SceneObject*> selectedGunsImages;
  platform::SceneObject* weaponsPanel = nullptr;
  int selectedGun = 1;
  platform::Scrollbar* weaponScroll = nullptr;
  bool buttonPressed = false;
  platform::AnimatedPanel* upgradePanel = nullptr;
  platform::AnimatedPanel* mainPanel = nullptr;
  platform::SceneObject* animationCloseButton = nullptr;
  platform::SceneObject* animationButton = nullptr;
  platform::SceneObject* cameraInitailPoint = nullptr;
  platform::SceneObject* cameraFocusedPoint = nullptr;
  platform::SceneObject* gunsAndAmbiance = nullptr;
  platform::SceneObject* initialCamera = nullptr;
  platform::SceneObject* focusedCamera = nullptr;
  platform::SceneObject* initcameraPoint = nullptr;
  platform::SceneObject* lock2 = nullptr;
  platform::SceneObject* lock3 = nullptr;
  platform::SceneObject* lock4 = nullptr;
  platform::SceneObject* lock5 = nullptr;
  platform::SceneObject* lock6 = nullptr;
  platform::SceneObject* equipButton = nullptr;
  platform::SceneObject* upgradeButton = nullptr;
  platform::SceneObject* BuyButton = nullptr;
  std::string gun2Img, gun3Img, gun4Img, gun5Img, gun6Img;
  platform::Image* buyImage = nullptr;
  platform::Text* cashPrice = nullptr;
  platform::Text* goldPrice = nullptr;
  platform::Text* BuyTitleText = nullptr;
  platform::AnimatedPanel* buyPanel = nullptr;
  platform::SceneObject* cameraRotatePoint = nullptr;

  void start() override;
  void update() override;

  void Gun1Button() { chooseGun(1); }
  void Gun2Button() { chooseGun(2); }
  void Gun3Button() { chooseGun(3); }
  void Gun4Button() { chooseGun(4); }
  void Gun5Button() { chooseGun(5); }
  void Gun6Button() { chooseGun(6); }
  void UpgradesButton();
  void BackFromUpgrade();
  void AnimationButton();
  void AnimationCloseFunction();
  void BuyButtonFunction();
  void BackToMain();

  // Frame steps.
  void CameraInAndOut();
  void HandlingGunsLocks();
  void GunsActivation();
  void GunsScrollMoverOnButton();

  // Where the list rests for rifle n (1..6); negative for any other number.
  static float listPosition(int n);
  // Rifle n is shown: its list entry highlighted, the others not.
  void highlightEntry(int n);

  bool movingIn() const { return moveToFocused; }
  bool movingOut() const { return moveToInitial; }

 private:
  platform::ProfileStore& profile() const;
  void chooseGun(int n);
  platform::SceneObject* lock(int n) const;
  const std::string* picture(int n) const;
  void turnPivotBack(float maxDegrees);

  bool moveToFocused = false;
  bool moveToInitial = false;
};

}  // namespace game
