// The mission controller of the mission scene. It switches on the set-up of
// the mission named by "currentmission", watches the won and lost flags every
// frame, runs the end sequence (countdown, loading panel, end screen), pays
// the rewards, unlocks the next mission, records the start and completion
// events, offers the mission-end advert and carries the buttons that reload
// or leave the scene. It also owns the class-level mission flags.
//
// The same class runs the heads-up display and the in-mission menus (zoom
// read-out, fire button, pause, settings with quality, sensitivity and
// volume) and the player's side of the alarm: combat music, the enemies'
// return fire with its blood overlay and gunfire loop, the health bar and
// the failure that follows when health runs out.
//
// It decides neither when a mission is won (the completion rules raise
// `complete`) nor when it is lost (characters and scripts raise `fail`);
// running out of health is the one loss it brings about itself.
// Depends on the engine core, the widgets, audio, input (the aiming pad), the
// platform services, the class-level fields of the rifle, the aiming ray, the
// bullet, the crate script and the main menu, the rifle's fire operation and
// the `dead` flag of the characters and the region level tables; never on
// the renderer or the app.
//
// In a region's level scene (`region` set) the same controller plays the
// level named by "levelnumber": the board's rewards, the region's unlock
// keys, analytics with the region, and the way back to the region board.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "mission/MissionRewards.h"
#include "platform/audio/AudioClip.h"
#include "platform/clock/Random.h"
#include "platform/reflect/ComponentDeclaration.h"
#include "profile/MissionState.h"
#include "profile/SessionState.h"

namespace platform {
class AudioSource;
class Canvas;
class Image;
class ProfileStore;
class Slider;
class Text;
}  // namespace platform

namespace game {

class CharacterGenericHandler;
class Player_Controller;

class General : public platform::Component {
  SNIPER_COMPONENT(General)
 public:
  static constexpr int kMissionCount = MissionRewards::kMissionCount;
  static constexpr float kEndCountdown = 3.0f;
  static constexpr float kLoadingPanelTime = 1.5f;
  static constexpr float kHeadShotImageTime = 2.0f;
  static constexpr float kEndSoundDelay = 1.0f;
  static constexpr int kCompletionCash = MissionRewards::kCompletionCash;
  static constexpr int kCompletionGold = MissionRewards::kCompletionGold;
  static constexpr int kCompletionXp = MissionRewards::kCompletionXp;
  static constexpr int kHeadShotCash = MissionRewards::kHeadShotCash;
  static constexpr int kHeadShotGold = MissionRewards::kHeadShotGold;
  // Heads-up display and settings.
  static constexpr float kScopeSensitivity = 0.75f;  // aiming through the scope ignores the setting
  static constexpr float kVolumeStep = 0.1f;
  // Return fire and health.
  static constexpr float kFullHealth = 100.0f;
  static constexpr float kFirstHitDelay = 6.0f;
  static constexpr float kLaterHitDelay = 2.0f;  // waited twice between hits: after one and before the next
  static constexpr float kGunfireStartDelay = 2.0f;
  static constexpr float kGunfireMinGap = 0.25f;
  static constexpr float kGunfireMaxGap = 1.25f;
  static constexpr float kBloodTime = 1.0f;
  static constexpr float kHealthOutDelay = 0.5f;

  // Class-level fields, kept in MissionState and SessionState (which say
  // what each means) so other folders need not include this class.
  static constexpr bool& complete = MissionState::complete;
  static constexpr bool& fail = MissionState::fail;
  static constexpr bool& damageOff = MissionState::damageOff;
  static constexpr bool& nextBool = SessionState::nextBool;
  static constexpr int kNoRules = MissionState::kNoRules;
  static constexpr int& borrowedRules = MissionState::borrowedRules;
  static int rulesInForce(const platform::ProfileStore* profile) { return MissionState::rulesInForce(profile); }

  // 0 in the chapter's mission scene; 1..3 in a region's level scene.
  int region = 0;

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
  // The aiming pad, by its touch-control name; this class sets its sensitivity.
  std::string cameraMover = "cam";

  // --- alarm, return fire and health ---
  float health = 100.0f;
  platform::Image* heathFg = nullptr;
  float damageDelay = 6.0f;
  platform::AudioClip attackClip;
  platform::AudioClip damageClip;
  platform::SceneObject* bloodUi = nullptr;
  platform::AudioSource* bgSoundCalm = nullptr;
  platform::AudioSource* bgSoundChaos = nullptr;
  // The enemies whose deaths end the return fire in missions 25 and 29.
  CharacterGenericHandler* m25 = nullptr;
  CharacterGenericHandler* m29_1 = nullptr;
  CharacterGenericHandler* m29_2 = nullptr;

  void awake() override;
  void start() override;
  void update() override;

  // One step of the frame, by name; kFrame (General.cpp) lists them in the
  // order they run.
  struct FrameStep {
    const char* name;
    void (General::*run)();
  };
  static constexpr int kFrameSteps = 14;
  static const FrameStep kFrame[kFrameSteps];
  // Each frame step's name is added as it runs (for tests); null: none.
  void traceFrameInto(std::vector<std::string>* trace) { frameTrace_ = trace; }
  void onDestroy() override;

  // Button operations.
  void RestartFunction();
  void RestartButton();
  void MainMenuFunction();
  void NextFunction();
  void StartNextMission();
  void Shoot();
  void PauseFunction();
  void Resumefunction();
  void SettingsFunction();
  void SettingsClose();
  void LowQuality();
  void MediumQuality();
  void HighQuality();
  void IncreaseVolume();
  void DecreaseVolume();
  void ZoomSoundPlay();
  void CanvasCheck();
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

  // Own operations of the heads-up display's frame step.
  void ZoomXValue();
  void SetQualityLevel();
  void SensitivitySettings();

  // The zoom read-out for a zoom slider value: 30 reads "0 X", 5 reads "10 X".
  static std::string zoomReadout(float sliderValue);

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
  platform::Routine DamagePlayer();
  platform::Routine ShootingDealy();
  platform::Routine ShootingSound();
  platform::Routine StoppingBlood();
  platform::Routine FailingFourteen();

 private:
  platform::ProfileStore& profile() const;
  int currentMission() const;
  // The set-up to play: "currentmission", or "levelnumber" in a region.
  int levelNumber() const;
  // Copies a reward into the completion screen's fields.
  void showReward(const Reward& r);
  void backToRegionBoard();
  // "levelindex", and in a region its name.
  nlohmann::json analyticsValues() const;
  void removeBanner();
  void reloadThisScene();
  void openStorePage(const char* configKey);

  void removeBannerUnderScreens();
  void volumeFromSlider();
  void headShotBonus();
  void storeVolumeFromSlider();
  void wonStep();
  void lostStep();
  void wonBranch();
  void lostBranch();
  void stopDamageRoutine();
  void startLoadingPanelOnce();
  void payRewards();
  void showCompletionTexts();
  bool anyEndOrPauseScreenVisible() const;

  void chooseQuality(int level);
  void stepMasterVolume(float step);
  void sensitivityFromProfile();
  void bloodOverlay();
  void returnFire();
  void startReturnFire();
  void silenceReturnFire();
  void healthBar();
  void healthOut();
  void alarmMusic();
  float gunfireGap();

  float uiDelay = kEndCountdown;
  bool once = false;
  bool audio = false;
  bool loading = false;
  bool banner = false;
  bool ad = false;
  bool damage = false;
  bool bg = false;
  bool healthGone = false;  // the failure for running out of health is on its way
  platform::RoutineHandle damageRoutine_;
  platform::RoutineHandle bloodRoutine_;
  platform::Random fallbackRandom_;
  std::vector<std::string>* frameTrace_ = nullptr;
};

}  // namespace game
