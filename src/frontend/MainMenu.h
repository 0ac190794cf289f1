// The main menu of scene 0, the game's home screen: first-start defaults and
// the welcome gift, balances, experience level, the card of the next chapter
// mission, the settings (quality, sensitivity, volume), one internet check
// per start, the banner, store links, energy purchases, and the ways out (the
// chapter mission board panel of this scene, the armory and barracks scenes,
// quit). It also owns the class-level fields through which other screens
// hand requests to the menu side.
// Depends on the engine core, the UI widgets, the profile store, the audio,
// advert, web, OS and configuration services, and the profile and ads
// helpers; of the mission scene it knows only the shared "next" flag
// (SessionState).
#pragma once

#include <functional>
#include <string>

#include "platform/reflect/ComponentDeclaration.h"
#include "profile/SessionState.h"

namespace platform {
class AnimatedPanel;
class AudioSource;
class AudioSystem;
class Button;
class Image;
class InputField;
class ProfileStore;
class Slider;
class Text;
}  // namespace platform

namespace game {

class MainMenu : public platform::Component {
  SNIPER_COMPONENT(MainMenu)
 public:
  // Class-level fields kept in SessionState (which says what each means) so
  // other folders need not include this class.
  static constexpr int& leveltoload = SessionState::leveltoload;
  static constexpr int& qualityLevel = SessionState::qualityLevel;
  static constexpr float& sensitivity = SessionState::sensitivity;
  static constexpr bool& connectionStatus = SessionState::connectionStatus;

  static constexpr int kInternetCheckTimeoutMs = 3000;

  platform::SceneObject* mainObject = nullptr;
  platform::SceneObject* levelsPanel = nullptr;
  platform::AnimatedPanel* welcomePanel = nullptr;
  platform::AnimatedPanel* rewardPanel = nullptr;
  platform::Image* rewardImg = nullptr;
  platform::Text* rewardtext = nullptr;
  platform::Text* rewardTitle = nullptr;
  std::string welcomeRewardImage;
  platform::AnimatedPanel* exitUi = nullptr;
  platform::SceneObject* noInternetPanel = nullptr;
  platform::SceneObject* loadingPanel = nullptr;
  platform::SceneObject* loadingImge = nullptr;
  platform::Image* xpBar = nullptr;
  platform::Text* experienceText = nullptr;
  int maxXpPoints = 0;
  float temp = 0.0f;
  platform::Text* gold = nullptr;
  platform::Text* cash = nullptr;
  platform::Button* getEnergyButton = nullptr;
  platform::Slider* volumeBar = nullptr;
  platform::Slider* sensitivitybar = nullptr;
  // The settings' name field: it opens on the name stored last time.
  platform::InputField* nameInput = nullptr;
  platform::Image* qualityLevel1 = nullptr;
  platform::Image* qualityLevel2 = nullptr;
  platform::Image* qualityLevel3 = nullptr;
  platform::Text* primaryTitle = nullptr;
  platform::Text* missionNumber = nullptr;
  platform::Text* ObjectiveText = nullptr;
  platform::Text* cashReward = nullptr;
  platform::Text* goldReward = nullptr;
  platform::Image* missionBar = nullptr;
  platform::AudioSource* buttonSound = nullptr;
  float progress = 0.0f;

  void start() override;
  void update() override;

  // Button handlers.
  void PlayFunction();
  void ArmoryFunction();
  void BarracksFunction();
  void Backbutton();
  void QuitYesbutton();
  void PlayButtonSound();
  void claimRewardFunction();
  void LowQuality();
  void MediumQuality();
  void HighQuality();
  void SensitivityUp();
  void SensitivityDown();
  void IncreaseVolume();
  void DecreaseVolume();
  void GetInput(const std::string& name);
  void RateUsFunction();
  void MoreFunction();
  void PrivacyButton();
  void OkButton();
  void EnergyOnCash();
  void EnergyOnGold();
  void OsprethAd();
  void Vantlow();
  void Quorvath();
  void ShowBanner();
  void HideBanner();
  void CloseRewardPanel() {}
  void RewardedVideoAd() {}
  void AdsInitilization() {}

  // Frame steps.
  void MaxXpHandler();
  void SetQualityLevel();
  void MainMenuMissionHandler();

  // The platform's quality level for a chosen quality 1..3; -1 for any other.
  static int platformQuality(int chosen) { return SessionState::platformQuality(chosen); }

 private:
  platform::Routine LoadAsync(std::string scene);
  platform::Routine checkInternetConnection(std::function<void(bool)> action);

  platform::ProfileStore& profile() const;
  platform::AudioSystem* audio() const;
  float masterVolume() const;
  void setMasterVolume(float volume);
  void startAdverts();
  void openOnBoard();
  void applyFirstStartDefaults();
  void keepScreenAwake();
  void chooseQuality(int level);
  void showBalances();
  void copySliders();
  void openStorePage(const char* configKey);
  void showNoInternet(bool removeBanner);
};

}  // namespace game
