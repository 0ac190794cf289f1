// The mission controller of the mission scene. It switches on the set-up of
// the mission named by "currentmission", watches the won and lost flags every
// frame, runs the end sequence (countdown, loading panel, end screen), pays
// the rewards, unlocks the next mission, records the start and completion
// events, offers the mission-end advert and carries the buttons that reload
// or leave the scene. It also owns the class-level mission flags.
//
// It decides neither when a mission is won (the completion rules raise
// `complete`) nor when it is lost (characters and scripts raise `fail`).
// Depends on the engine core, the widgets, audio, the platform services and
// the class-level fields of the rifle, the aiming ray, the bullet, the crate
// script and the main menu; never on the renderer or the app.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/reflect/TypeInfo.h"

namespace platform {
class AudioSource;
class Canvas;
class Image;
class ProfileStore;
class Slider;
class Text;
}  // namespace platform

namespace game {

class Player_Controller;

class General : public platform::Component {
  SNIPER_COMPONENT(General)
 public:
  static constexpr int kMissionCount = 30;
  static constexpr float kEndCountdown = 3.0f;
  static constexpr float kLoadingPanelTime = 1.5f;
  static constexpr float kHeadShotImageTime = 2.0f;
  static constexpr float kEndSoundDelay = 1.0f;
  static constexpr int kCompletionCash = 250;
  static constexpr int kCompletionGold = 100;
  static constexpr int kCompletionXp = 15;
  static constexpr int kHeadShotCash = 100;
  static constexpr int kHeadShotGold = 10;

  // The mission is won; the end sequence runs.
  static bool complete;
  // The mission is lost.
  static bool fail;
  // The enemies' damage is over because the mission is won.
  static bool damageOff;
  // The player left a finished mission with "next": the menu opens on the board.
  static bool nextBool;

  // --- scene wiring: set-ups and screens ---
  // Entry 0 is mission 1; all inactive in the scene.
  std::vector<platform::SceneObject*> levels;
  platform::SceneObject* completePanel = nullptr;
  platform::SceneObject* failedUi = nullptr;
  platform::SceneObject* loadingUi = nullptr;
  platform::SceneObject* crosshairPanel = nullptr;
  platform::SceneObject* headShot = nullptr;  // the head-shot image
  platform::AudioSource* endAudio = nullptr;
  platform::AudioClip completedClip;
  platform::AudioClip failedClip;
  platform::AudioSource* shootingSound = nullptr;
  platform::Text* basicCash = nullptr;
  platform::Text* basicGold = nullptr;
  platform::Text* cashBonus = nullptr;
  platform::Text* goldBonus = nullptr;
  platform::Text* combinedCash = nullptr;
  platform::Text* combinedGold = nullptr;
  platform::Text* xpLevel = nullptr;
  Player_Controller* player = nullptr;

  // --- rewards of this visit ---
  int completionCash = 0;
  int completionGold = 0;
  int overallXp = 0;
  int bonusCash = 0;
  int bonusGold = 0;
  int totalCash = 0;
  int totalGold = 0;
  bool bonus = false;  // a head shot was scored

  // --- heads-up display, pause and settings ---
  platform::Canvas* thisCanvas = nullptr;
  platform::SceneObject* pauseUi = nullptr;
  platform::SceneObject* settingsUi = nullptr;
  platform::SceneObject* scopePanel = nullptr;
  platform::Slider* zoomer = nullptr;
  platform::Text* zoomX = nullptr;
  platform::Slider* volumeBar = nullptr;
  platform::Slider* sensitivitybar = nullptr;
  float sensitivity = 0.0f;
  platform::Image* qualityLevel1 = nullptr;
  platform::Image* qualityLevel2 = nullptr;
  platform::Image* qualityLevel3 = nullptr;
  platform::AudioSource* zoomSound = nullptr;
  platform::AudioClip zoomIn;

  // --- alarm, return fire and health ---
  float health = 100.0f;
  platform::Image* heathFg = nullptr;
  float damageDelay = 6.0f;
  platform::AudioClip attackClip;
  platform::AudioClip damageClip;
  platform::SceneObject* bloodUi = nullptr;
  platform::AudioSource* bgSoundCalm = nullptr;
  platform::AudioSource* bgSoundChaos = nullptr;

  void awake() override;
  void start() override;
  void update() override;

  // Button operations.
  void RestartFunction();
  void RestartButton();
  void MainMenuFunction();
  void NextFunction();
  void StartNextMission();
  void PauseFunction();
  void Resumefunction();
  void QuorvathAd();
  void BelmireAd();
  void TindralAd();

  // Own operations of the start and the end sequence.
  void LevelStarter();
  void LevelStartAnalytic();
  void CompleteFunction();
  void LevelCompleteAnalytic();
  void CompletionPrefs();
  void LevelCompletionRewards();
  void FailedFunction();

  // The mission-end advert rule and its two kinds of offer.
  void AdsHandler();
  void StaticAd();
  void VideoAd();
  // Whether the app with this identifier is installed; any failure is "no".
  bool CheckAppInstallation(const std::string& bundleId);

  // Timed routines.
  platform::Routine EndAudioDelay();
  platform::Routine LoadingPanelDelay();
  platform::Routine showHeadShotImage();

 private:
  platform::ProfileStore& profile() const;
  int currentMission() const;
  void removeBanner();
  void reloadThisScene();
  void openStorePage(const char* configKey);

  void removeBannerUnderScreens();
  void volumeFromSlider();
  void headShotBonus();
  void storeVolumeFromSlider();
  void wonStep();
  void lostStep();
  void stopDamageRoutine();
  void startLoadingPanelOnce();
  void payRewards();
  void showCompletionTexts();
  bool anyEndOrPauseScreenVisible() const;

  float uiDelay = kEndCountdown;
  bool once = false;
  bool audio = false;
  bool loading = false;
  bool banner = false;
  bool ad = false;
  bool damage = false;
  bool bg = false;
  platform::RoutineHandle damageRoutine_;
};

}  // namespace game
