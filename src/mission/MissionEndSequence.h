// The end of a mission, a part of the mission controller (General, which
// lists its fields and operations as its own): the countdown in scaled time
// after the won or lost flag, the end sounds, the loading panel, the
// completion screen with the rewards paid once a visit and the next mission
// unlocked, the failure screen, the start and completion analytics events,
// the head-shot image and bonus, and the buttons of the end and pause
// screens that reload or leave the scene. It also hands the bullet camera a
// clean start (no hit carried over) and drops its hit object with the scene.
//
// It decides neither when a mission is won nor when it is lost; it stops no
// gunfire itself (the controller has the return fire cease first). In a
// region's level scene (`region` set) it pays the board's rewards and the
// head-shot bonus, opens the region's next level, tags analytics with the
// region and leads back to the region board (NEXT on the level after it). Depends on the engine core, the
// widgets, audio, the platform services, the rewards table, the region level
// table and the shared state (the region board's shown level among it);
// never on the renderer or the app.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/time/Routine.h"

namespace platform {
class AudioSource;
class Component;
class ProfileStore;
class SceneObject;
class Text;
}  // namespace platform

namespace game {

class MissionAdverts;
struct Reward;

class MissionEndSequence {
 public:
  static constexpr float kEndCountdown = 3.0f;
  static constexpr float kLoadingPanelTime = 1.5f;
  static constexpr float kHeadShotImageTime = 2.0f;
  static constexpr float kEndSoundDelay = 1.0f;

  MissionEndSequence(platform::Component& host, MissionAdverts& adverts) : host_(host), adverts_(adverts) {}

  // 0 in the chapter's mission scene; 1..3 in a region's level scene.
  int region = 0;

  // --- scene wiring ---
  platform::SceneObject* completePanel = nullptr;
  platform::SceneObject* failedUi = nullptr;
  platform::SceneObject* loadingUi = nullptr;
  platform::SceneObject* crosshairPanel = nullptr;
  platform::SceneObject* headShot = nullptr;  // the head-shot image
  // Plays the end sounds, and the return fire's attack and hit sounds.
  platform::AudioSource* endAudio = nullptr;
  platform::AudioClip completedClip;
  platform::AudioClip failedClip;
  platform::Text* basicCash = nullptr;
  platform::Text* basicGold = nullptr;
  platform::Text* cashBonus = nullptr;
  platform::Text* goldBonus = nullptr;
  platform::Text* combinedCash = nullptr;
  platform::Text* combinedGold = nullptr;
  platform::Text* xpLevel = nullptr;

  // --- rewards of this visit ---
  int completionCash = 0;
  int completionGold = 0;
  int overallXp = 0;
  int bonusCash = 0;
  int bonusGold = 0;
  int totalCash = 0;
  int totalGold = 0;
  bool bonus = false;  // a head shot was scored

  void awake();
  void start();
  void onDestroy();

  // The set-up to play: "currentmission", or "levelnumber" in a region.
  int levelNumber() const;
  bool endScreenShown() const;

  // Frame steps: the head-shot bonus; the won and the lost branch, run while
  // their flag is up.
  void headShotBonus();
  void wonStep();
  void lostStep();

  // Button operations.
  void RestartFunction();
  void RestartButton();
  void MainMenuFunction();
  void NextFunction();
  void StartNextMission();

  // Own operations.
  void LevelStartAnalytic();
  void CompleteFunction();
  void LevelCompleteAnalytic();
  void CompletionPrefs();
  void LevelCompletionRewards();
  void FailedFunction();

  // Timed routines, started on the controller.
  platform::Routine EndAudioDelay();
  platform::Routine LoadingPanelDelay();
  platform::Routine showHeadShotImage();

 private:
  friend class General;  // lists the private flags for the console

  platform::ProfileStore& profile() const;
  int currentMission() const;
  void startLoadingPanelOnce();
  void payRewards();
  void showCompletionTexts();
  // Copies a reward into the completion screen's fields.
  void showReward(const Reward& r);
  void backToRegionBoard();
  void showNextRegionLevel();
  void reloadThisScene();
  // "levelindex", and in a region its name.
  nlohmann::json analyticsValues() const;

  platform::Component& host_;
  MissionAdverts& adverts_;
  float uiDelay = kEndCountdown;
  bool once = false;     // the rewards of this visit are paid
  bool audio = false;    // the end-sound routine is started
  bool loading = false;  // the loading-panel routine is started
};

}  // namespace game
