// The top bar of the menu screens other than the main menu: experience level
// and bar (it runs the level-up step too), the two balances, energy sold two
// units at a time, and a second set of settings buttons. Unlike the main
// menu it stores no setting and never applies the quality itself: its
// changes last until a screen with sliders or the stored values replaces
// them. Depends on the engine core, the UI widgets, the profile store, the
// audio service and the profile helpers.
#pragma once

#include <string>

#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class Image;
class ProfileStore;
class Text;
}  // namespace platform

namespace game {

class TopBar : public platform::Component {
  SNIPER_COMPONENT(TopBar)
 public:
  platform::Image* xpBar = nullptr;
  platform::Text* experienceText = nullptr;
  int maxXpPoints = 0;
  float temp = 0.0f;
  platform::Text* gold = nullptr;
  platform::Text* cash = nullptr;

  void start() override;
  void update() override;

  void MaxXpHandler();
  void LowQuality();
  void MediumQuality();
  void HighQuality();
  void SensitivityUp();
  void SensitivityDown();
  void IncreaseVolume();
  void DecreaseVolume();
  void GetInput(const std::string& name);
  void QuitYesbutton();
  void EnergyOnCash();
  void EnergyOnGold();
  void CloseRewardPanel() {}
  void MoreFunction() {}
  void Rate() {}
  void PrivacyPolicy() {}
  void RewardedVideoAd() {}

 private:
  platform::ProfileStore& profile() const;
  void stepVolume(float delta);
};

}  // namespace game
