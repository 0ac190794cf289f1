#include "mission/MissionEndSequence.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "mission/Action_Bullet.h"
#include "mission/MissionAdverts.h"
#include "mission/MissionRewards.h"
#include "mission/Raycasting.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/services/Analytics.h"
#include "platform/services/DebugLog.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/Text.h"
#include "profile/MissionState.h"
#include "profile/SceneNames.h"
#include "profile/SessionState.h"
#include "selection/LevelsHandler.h"
#include "selection/RegionLevels.h"

namespace game {

namespace {
// Scene references are meant to be wired; a scene that misses one still plays.
void show(platform::SceneObject* o, bool visible) {
  if (o) o->setActive(visible);
}
bool visible(const platform::SceneObject* o) { return o && o->activeSelf(); }
void write(platform::Text* t, const std::string& s) {
  if (t) t->text = s;
}
void playOnce(platform::AudioSource* source, const platform::AudioClip& clip) {
  if (source) source->playOneShot(clip);
}
}  // namespace

platform::ProfileStore& MissionEndSequence::profile() const { return *host_.engine().services().profile; }

int MissionEndSequence::currentMission() const { return MissionState::rulesInForce(&profile()); }

int MissionEndSequence::levelNumber() const { return profile().getInt(region ? "levelnumber" : "currentmission"); }

bool MissionEndSequence::endScreenShown() const { return visible(completePanel) || visible(failedUi); }

void MissionEndSequence::reloadThisScene() { host_.engine().loadScene(host_.scene().index()); }

// --- creation and start of a visit ---

void MissionEndSequence::awake() {
  loading = false;
  bonusGold = 0;
  completionCash = 0;
  completionGold = 0;
  overallXp = 0;
  bonusCash = 0;
}

void MissionEndSequence::start() {
  bonus = false;
  LevelStartAnalytic();
  // The bullet camera starts each visit with no hit of the last one.
  Action_Bullet::trueHit = false;
  host_.engine().time().timeScale = 1.0f;
  uiDelay = kEndCountdown;
  MissionState::complete = false;
  MissionState::fail = false;
  once = false;
  audio = false;
}

// What the last bullet struck is freed with the scene; the shared reference
// to it must not outlive it.
void MissionEndSequence::onDestroy() { Action_Bullet::hitObject = nullptr; }

void MissionEndSequence::LevelStartAnalytic() {
  host_.engine().services().analytics->customEvent("LevelStart", analyticsValues());
}

// --- frame steps ---

void MissionEndSequence::headShotBonus() {
  if (!Raycasting::headShot) return;
  bonus = true;
  host_.startRoutine(showHeadShotImage());
  Raycasting::headShot = false;
}

void MissionEndSequence::startLoadingPanelOnce() {
  if (uiDelay <= 0.0f && !loading) {
    host_.startRoutine(LoadingPanelDelay());
    loading = true;
  }
}

void MissionEndSequence::wonStep() {
  show(crosshairPanel, false);
  if (uiDelay > 0.0f) {
    // The end sound is played elsewhere when the controller carries a source itself.
    if (!audio && !host_.object().getComponent<platform::AudioSource>()) {
      host_.startRoutine(EndAudioDelay());
      audio = true;
    }
    uiDelay -= host_.engine().time().deltaTime;
  }
  startLoadingPanelOnce();
}

void MissionEndSequence::lostStep() {
  if (auto* sound = host_.engine().services().audio) sound->setPaused(true);
  if (uiDelay > 0.0f) uiDelay -= host_.engine().time().deltaTime;
  startLoadingPanelOnce();
}

// --- timed routines ---

platform::Routine MissionEndSequence::showHeadShotImage() {
  show(headShot, true);
  co_await platform::Wait(kHeadShotImageTime);
  show(headShot, false);
}

platform::Routine MissionEndSequence::EndAudioDelay() {
  co_await platform::Wait(kEndSoundDelay);
  playOnce(endAudio, completedClip);
  if (MissionState::fail) {
    host_.engine().services().log->write("This");
    playOnce(endAudio, failedClip);
  }
}

platform::Routine MissionEndSequence::LoadingPanelDelay() {
  show(loadingUi, true);
  co_await platform::Wait(kLoadingPanelTime);
  show(loadingUi, false);
  if (MissionState::complete) CompleteFunction();
  if (MissionState::fail) FailedFunction();
}

// --- the end screens ---

void MissionEndSequence::CompleteFunction() {
  host_.engine().time().timeScale = 0.0f;
  if (!once) {
    adverts_.AdsHandler();
    LevelCompleteAnalytic();
    CompletionPrefs();
    LevelCompletionRewards();
    payRewards();
    once = true;
  }
  showCompletionTexts();
  show(completePanel, true);
}

void MissionEndSequence::payRewards() {
  platform::ProfileStore& p = profile();
  // Saturating: a balance at the top of the range stays there instead of wrapping.
  p.addInt("gold", totalGold);
  p.addInt("cash", totalCash);
  p.addInt("xp", overallXp);
}

void MissionEndSequence::showCompletionTexts() {
  write(basicCash, std::to_string(completionCash));
  write(basicGold, std::to_string(completionGold));
  write(cashBonus, std::to_string(bonusCash));
  write(goldBonus, std::to_string(bonusGold));
  write(combinedCash, std::to_string(totalCash));
  write(combinedGold, std::to_string(totalGold));
  write(xpLevel, "Level " + std::to_string(profile().getInt("xplevel")));
}

void MissionEndSequence::LevelCompleteAnalytic() {
  host_.engine().services().analytics->customEvent("LevelComplete", analyticsValues());
}

// What a win pays and opens is MissionRewards'; a region level pays what its
// board promised, with the head-shot bonus.
void MissionEndSequence::CompletionPrefs() {
  if (region) return MissionRewards::unlockAfterRegionLevel(profile(), region, levelNumber());
  MissionRewards::unlockAfterChapter(profile(), currentMission());
}

void MissionEndSequence::LevelCompletionRewards() {
  if (region) return showReward(MissionRewards::regionLevel(region, levelNumber(), bonus));
  if (const std::optional<Reward> r = MissionRewards::chapter(currentMission(), bonus)) showReward(*r);
}

void MissionEndSequence::showReward(const Reward& r) {
  completionCash = r.completionCash;
  completionGold = r.completionGold;
  overallXp = r.overallXp;
  bonusCash = r.bonusCash;
  bonusGold = r.bonusGold;
  totalCash = r.totalCash;
  totalGold = r.totalGold;
}

nlohmann::json MissionEndSequence::analyticsValues() const {
  nlohmann::json values{{"levelindex", levelNumber()}};
  if (const Region* r = RegionLevels::region(region)) values["region"] = r->id;
  return values;
}

void MissionEndSequence::FailedFunction() {
  host_.engine().time().timeScale = 0.0f;
  show(failedUi, true);
  adverts_.AdsHandler();
}

// --- buttons ---

// The barracks opens on the region board when it finds `nextBool` set.
void MissionEndSequence::backToRegionBoard() {
  SessionState::nextBool = true;
  SessionState::leveltoload = SceneNames::indexOf(host_.engine(), SceneNames::kBarracks);
  host_.engine().loadScene(SceneNames::kLoading);
}

void MissionEndSequence::RestartFunction() {
  adverts_.removeBanner();
  reloadThisScene();
}

void MissionEndSequence::RestartButton() { reloadThisScene(); }

void MissionEndSequence::MainMenuFunction() {
  adverts_.removeBanner();
  if (region) return backToRegionBoard();
  SessionState::leveltoload = SceneNames::indexOf(host_.engine(), SceneNames::kMainMenu);
  host_.engine().loadScene(SceneNames::kLoading);
}

// As the chapter's NEXT shows the next mission on its board, a won level's
// NEXT shows the region board on the level it unlocked (none after the last).
void MissionEndSequence::showNextRegionLevel() {
  const Region* r = RegionLevels::region(region);
  const int n = levelNumber();
  if (r && n >= 1 && n < r->levels) LevelsHandler::levelNumber = n + 1;
}

void MissionEndSequence::NextFunction() {
  if (region) {
    showNextRegionLevel();
    return backToRegionBoard();
  }
  SessionState::nextBool = true;
  host_.engine().loadScene(SceneNames::kMainMenu);
}

void MissionEndSequence::StartNextMission() {
  if (region) return backToRegionBoard();
  const int energy = profile().getInt("energy");
  if (energy <= 0) return;
  profile().setInt("energy", energy - 1);
  reloadThisScene();
}

}  // namespace game
