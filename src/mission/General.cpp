#include "mission/General.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "characters/CharacterGenericHandler.h"
#include "characters/Mission4.h"
#include "mission/Action_Bullet.h"
#include "mission/MissionRewards.h"
#include "mission/Player_Controller.h"
#include "mission/Raycasting.h"
#include "mission/ReturnFire.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/services/Adverts.h"
#include "platform/services/Analytics.h"
#include "platform/services/Config.h"
#include "platform/services/DebugLog.h"
#include "platform/services/OsServices.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/SceneNames.h"
#include "selection/RegionLevels.h"

namespace game {


namespace {
[[maybe_unused]] const bool completeReg = platform::registerStatic("General", "complete", &General::complete);
[[maybe_unused]] const bool failReg = platform::registerStatic("General", "fail", &General::fail);
[[maybe_unused]] const bool damageOffReg = platform::registerStatic("General", "damageOff", &General::damageOff);
[[maybe_unused]] const bool nextBoolReg = platform::registerStatic("General", "nextBool", &General::nextBool);
[[maybe_unused]] const bool borrowedRulesReg =
    platform::registerStatic("General", "borrowedRules", &General::borrowedRules);

constexpr const char* kBanner = "defaultBanner";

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
bool inCampaign(int mission) { return mission >= 1 && mission <= General::kMissionCount; }
bool isDead(const CharacterGenericHandler* c) { return c && c->dead; }
}  // namespace

SNIPER_DEFINE_TYPE(General, "General", [](auto& t) {
  t.field("region", &General::region);
  t.field("levels", &General::levels);
  t.field("completePanel", &General::completePanel);
  t.field("failedUi", &General::failedUi);
  t.field("loadingUi", &General::loadingUi);
  t.field("crosshairPanel", &General::crosshairPanel);
  t.field("headShot", &General::headShot);
  t.field("endAudio", &General::endAudio);
  t.field("completedClip", &General::completedClip);
  t.field("failedClip", &General::failedClip);
  t.field("shootingSound", &General::shootingSound);
  t.field("basicCash", &General::basicCash);
  t.field("basicGold", &General::basicGold);
  t.field("cashBonus", &General::cashBonus);
  t.field("goldBonus", &General::goldBonus);
  t.field("combinedCash", &General::combinedCash);
  t.field("combinedGold", &General::combinedGold);
  t.field("xpLevel", &General::xpLevel);
  t.field("player", &General::player);
  t.field("completionCash", &General::completionCash);
  t.field("completionGold", &General::completionGold);
  t.field("overallXp", &General::overallXp);
  t.field("bonusCash", &General::bonusCash);
  t.field("bonusGold", &General::bonusGold);
  t.field("totalCash", &General::totalCash);
  t.field("totalGold", &General::totalGold);
  t.field("bonus", &General::bonus);
  t.field("thisCanvas", &General::thisCanvas);
  t.field("pauseUi", &General::pauseUi);
  t.field("settingsUi", &General::settingsUi);
  t.field("scopePanel", &General::scopePanel);
  t.field("zoomer", &General::zoomer);
  t.field("zoomX", &General::zoomX);
  t.field("volumeBar", &General::volumeBar);
  t.field("sensitivitybar", &General::sensitivitybar);
  t.field("sensitivity", &General::sensitivity);
  t.field("qualityLevel1", &General::qualityLevel1);
  t.field("qualityLevel2", &General::qualityLevel2);
  t.field("qualityLevel3", &General::qualityLevel3);
  t.field("zoomSound", &General::zoomSound);
  t.field("zoomIn", &General::zoomIn);
  t.field("cameraMover", &General::cameraMover);
  t.field("health", &General::health);
  t.field("heathFg", &General::heathFg);
  t.field("damageDelay", &General::damageDelay);
  t.field("attackClip", &General::attackClip);
  t.field("damageClip", &General::damageClip);
  t.field("bloodUi", &General::bloodUi);
  t.field("bgSoundCalm", &General::bgSoundCalm);
  t.field("bgSoundChaos", &General::bgSoundChaos);
  t.field("m25", &General::m25);
  t.field("m29_1", &General::m29_1);
  t.field("m29_2", &General::m29_2);
  // Private state, listed so the console can read it.
  t.field("uiDelay", &General::uiDelay);
  t.field("once", &General::once);
  t.field("audio", &General::audio);
  t.field("loading", &General::loading);
  t.field("banner", &General::banner);
  t.field("ad", &General::ad);
  t.field("damage", &General::damage);
  t.field("bg", &General::bg);
  t.field("healthGone", &General::healthGone);

  t.operation("RestartFunction", &General::RestartFunction);
  t.operation("RestartButton", &General::RestartButton);
  t.operation("MainMenuFunction", &General::MainMenuFunction);
  t.operation("NextFunction", &General::NextFunction);
  t.operation("StartNextMission", &General::StartNextMission);
  t.operation("Shoot", &General::Shoot);
  t.operation("PauseFunction", &General::PauseFunction);
  t.operation("Resumefunction", &General::Resumefunction);
  t.operation("SettingsFunction", &General::SettingsFunction);
  t.operation("SettingsClose", &General::SettingsClose);
  t.operation("LowQuality", &General::LowQuality);
  t.operation("MediumQuality", &General::MediumQuality);
  t.operation("HighQuality", &General::HighQuality);
  t.operation("IncreaseVolume", &General::IncreaseVolume);
  t.operation("DecreaseVolume", &General::DecreaseVolume);
  t.operation("ZoomSoundPlay", &General::ZoomSoundPlay);
  t.operation("CanvasCheck", &General::CanvasCheck);
  t.operation("ZoomXValue", &General::ZoomXValue);
  t.operation("SetQualityLevel", &General::SetQualityLevel);
  t.operation("SensitivitySettings", &General::SensitivitySettings);
  t.operation("QuorvathAd", &General::QuorvathAd);
  t.operation("BelmireAd", &General::BelmireAd);
  t.operation("TindralAd", &General::TindralAd);
  t.operation("LevelStarter", &General::LevelStarter);
  t.operation("LevelStartAnalytic", &General::LevelStartAnalytic);
  t.operation("CompleteFunction", &General::CompleteFunction);
  t.operation("LevelCompleteAnalytic", &General::LevelCompleteAnalytic);
  t.operation("CompletionPrefs", &General::CompletionPrefs);
  t.operation("LevelCompletionRewards", &General::LevelCompletionRewards);
  t.operation("FailedFunction", &General::FailedFunction);
  t.operation("AdsHandler", &General::AdsHandler);
  t.operation("StaticAd", &General::StaticAd);
  t.operation("VideoAd", &General::VideoAd);
})

// --- helpers ---

platform::ProfileStore& General::profile() const { return *engine().services().profile; }


int General::currentMission() const { return rulesInForce(&profile()); }

int General::levelNumber() const { return profile().getInt(region ? "levelnumber" : "currentmission"); }

void General::removeBanner() {
  engine().services().adverts->removeBanner(kBanner);
}

void General::reloadThisScene() { engine().loadScene(scene().index()); }

void General::openStorePage(const char* configKey) {
  auto& services = engine().services();
  services.os->openUrl(services.config->text(configKey));
}

// --- on creation ---

void General::awake() {
  loading = false;
  banner = false;
  removeBanner();

  damageDelay = 6.0f;
  bg = false;

  if (auto* sound = engine().services().audio) {
    sound->setPaused(false);
    if (volumeBar) volumeBar->setValue(sound->masterVolume);
  }

  nextBool = false;
  Mission4::explode = false;

  bonusGold = 0;
  completionCash = 0;
  completionGold = 0;
  overallXp = 0;
  bonusCash = 0;

  Player_Controller::chaosNow = false;

  // A region level's set-up borrows its rules as it comes to life.
  borrowedRules = kNoRules;
  LevelStarter();

  ad = false;
}

void General::LevelStarter() {
  const int n = levelNumber();
  if (region ? n < 1 : !inCampaign(n)) return;
  const auto index = static_cast<size_t>(n - 1);
  if (index < levels.size()) show(levels[index], true);
}

// --- before the first frame ---

void General::start() {
  if (bgSoundCalm) bgSoundCalm->play();
  damageOff = false;
  damage = false;
  bonus = false;
  LevelStartAnalytic();
  health = kFullHealth;
  Action_Bullet::trueHit = false;
  engine().time().timeScale = 1.0f;
  uiDelay = kEndCountdown;
  complete = false;
  fail = false;
  once = false;
  sensitivity = profile().getFloat("sensitivity");
  if (sensitivitybar) sensitivitybar->setValue(sensitivity);
  audio = false;
  if (!player) {
    if (platform::SceneObject* rig = scene().findWithTag("Player")) player = rig->getComponent<Player_Controller>();
  }
}

void General::LevelStartAnalytic() {
  engine().services().analytics->customEvent("LevelStart", analyticsValues());
}

// What the last bullet struck is freed with the scene; the shared reference
// to it must not outlive it.
void General::onDestroy() { Action_Bullet::hitObject = nullptr; }

// --- every frame ---
// The order matters: the sliders are copied twice around the alarm and the
// head-shot steps, and the won and lost branches come last so that a flag
// raised by any step above is acted on in the same frame.

// The controller's frame, written once: each step reads what the ones
// before it left in this frame (the won and lost branches see the flags the
// completion rules and the health set; both run when both are raised).
const General::FrameStep General::kFrame[General::kFrameSteps] = {
    {"banner under screens", &General::removeBannerUnderScreens},
    {"blood overlay", &General::bloodOverlay},
    {"return fire", &General::returnFire},
    {"health bar", &General::healthBar},
    {"health out", &General::healthOut},
    {"volume from slider", &General::volumeFromSlider},
    {"alarm music", &General::alarmMusic},
    {"zoom read-out", &General::ZoomXValue},
    {"head-shot bonus", &General::headShotBonus},
    {"volume stored", &General::storeVolumeFromSlider},
    {"graphics quality", &General::SetQualityLevel},
    {"sensitivity", &General::sensitivityFromProfile},
    {"won", &General::wonBranch},
    {"lost", &General::lostBranch},
};

void General::update() {
  for (const FrameStep& step : kFrame) {
    if (frameTrace_) frameTrace_->push_back(step.name);
    (this->*step.run)();
  }
}

void General::wonBranch() {
  if (complete) wonStep();
}

void General::lostBranch() {
  if (fail) lostStep();
}

bool General::anyEndOrPauseScreenVisible() const {
  return visible(pauseUi) || visible(completePanel) || visible(failedUi);
}

void General::removeBannerUnderScreens() {
  if (anyEndOrPauseScreenVisible() && !banner) {
    removeBanner();
    banner = true;
  }
}

void General::volumeFromSlider() {
  auto* sound = engine().services().audio;
  if (sound && volumeBar) sound->setMasterVolume(volumeBar->value);
}

void General::storeVolumeFromSlider() {
  auto* sound = engine().services().audio;
  if (!sound) return;
  if (volumeBar) sound->setMasterVolume(volumeBar->value);
  profile().setFloat("volume", sound->masterVolume);
}

void General::headShotBonus() {
  if (!Raycasting::headShot) return;
  bonus = true;
  startRoutine(showHeadShotImage());
  Raycasting::headShot = false;
}

void General::stopDamageRoutine() {
  if (damageRoutine_.valid() && isRunning(damageRoutine_)) stopRoutine(damageRoutine_);
  damageRoutine_ = {};
}

void General::startLoadingPanelOnce() {
  if (uiDelay <= 0.0f && !loading) {
    startRoutine(LoadingPanelDelay());
    loading = true;
  }
}

void General::wonStep() {
  stopDamageRoutine();
  if (shootingSound) shootingSound->stop();
  show(crosshairPanel, false);
  if (uiDelay > 0.0f) {
    // The end sound is played elsewhere when the controller carries a source itself.
    if (!audio && !object().getComponent<platform::AudioSource>()) {
      startRoutine(EndAudioDelay());
      audio = true;
    }
    uiDelay -= engine().time().deltaTime;
  }
  startLoadingPanelOnce();
}

void General::lostStep() {
  stopDamageRoutine();
  if (shootingSound) {
    shootingSound->volume = 0.0f;
    shootingSound->stop();
  }
  if (auto* sound = engine().services().audio) sound->setPaused(true);
  if (uiDelay > 0.0f) uiDelay -= engine().time().deltaTime;
  startLoadingPanelOnce();
}

// --- timed routines ---

platform::Routine General::showHeadShotImage() {
  show(headShot, true);
  co_await platform::Wait(kHeadShotImageTime);
  show(headShot, false);
}

platform::Routine General::EndAudioDelay() {
  co_await platform::Wait(kEndSoundDelay);
  playOnce(endAudio, completedClip);
  if (fail) {
    engine().services().log->write("This");
    playOnce(endAudio, failedClip);
  }
}

platform::Routine General::LoadingPanelDelay() {
  show(loadingUi, true);
  co_await platform::Wait(kLoadingPanelTime);
  show(loadingUi, false);
  if (complete) CompleteFunction();
  if (fail) FailedFunction();
}

// --- the end screens ---

void General::CompleteFunction() {
  engine().time().timeScale = 0.0f;
  if (!once) {
    AdsHandler();
    LevelCompleteAnalytic();
    CompletionPrefs();
    LevelCompletionRewards();
    payRewards();
    once = true;
  }
  showCompletionTexts();
  show(completePanel, true);
}

void General::payRewards() {
  platform::ProfileStore& p = profile();
  // Saturating: a balance at the top of the range stays there instead of wrapping.
  p.addInt("gold", totalGold);
  p.addInt("cash", totalCash);
  p.addInt("xp", overallXp);
}

void General::showCompletionTexts() {
  write(basicCash, std::to_string(completionCash));
  write(basicGold, std::to_string(completionGold));
  write(cashBonus, std::to_string(bonusCash));
  write(goldBonus, std::to_string(bonusGold));
  write(combinedCash, std::to_string(totalCash));
  write(combinedGold, std::to_string(totalGold));
  write(xpLevel, "Level " + std::to_string(profile().getInt("xplevel")));
}

void General::LevelCompleteAnalytic() {
  engine().services().analytics->customEvent("LevelComplete", analyticsValues());
}

// What a win pays and opens is MissionRewards'; a region level pays what its
// board promised.
void General::CompletionPrefs() {
  if (region) return MissionRewards::unlockAfterRegionLevel(profile(), region, levelNumber());
  MissionRewards::unlockAfterChapter(profile(), currentMission());
}

void General::LevelCompletionRewards() {
  if (region) return showReward(MissionRewards::regionLevel(region, levelNumber()));
  if (const std::optional<Reward> r = MissionRewards::chapter(currentMission(), bonus)) showReward(*r);
}

void General::showReward(const Reward& r) {
  completionCash = r.completionCash;
  completionGold = r.completionGold;
  overallXp = r.overallXp;
  bonusCash = r.bonusCash;
  bonusGold = r.bonusGold;
  totalCash = r.totalCash;
  totalGold = r.totalGold;
}

// The barracks opens on the region board when it finds `nextBool` set.
void General::backToRegionBoard() {
  nextBool = true;
  SessionState::leveltoload = SceneNames::indexOf(engine(), SceneNames::kBarracks);
  engine().loadScene(SceneNames::kLoading);
}

nlohmann::json General::analyticsValues() const {
  nlohmann::json values{{"levelindex", levelNumber()}};
  if (const Region* r = RegionLevels::region(region)) values["region"] = r->id;
  return values;
}

void General::FailedFunction() {
  engine().time().timeScale = 0.0f;
  show(failedUi, true);
  AdsHandler();
}

// --- adverts ---

void General::AdsHandler() {
  const int n = currentMission();
  if (n == 1) {
    engine().services().log->write("NoAds");
  } else if (n >= 4 && n <= kMissionCount && n % 2 == 0) {
    VideoAd();
  } else if (n >= 2 && n <= kMissionCount) {
    StaticAd();
  }
}

void General::StaticAd() {
  auto* adverts = engine().services().adverts.get();
  if (ad || !adverts->interstitialReady()) return;
  adverts->showInterstitial();
  adverts->requestInterstitial();
  ad = true;
}

void General::VideoAd() {
  auto* adverts = engine().services().adverts.get();
  if (ad) return;
  if (adverts->videoReady()) {
    adverts->showVideo();
    ad = true;
  } else if (adverts->interstitialReady()) {
    adverts->showInterstitial();
    adverts->requestInterstitial();
    ad = true;
  }
}

void General::QuorvathAd() { openStorePage("apps.quorvath.store"); }
void General::BelmireAd() { openStorePage("apps.belmire.store"); }
void General::TindralAd() { openStorePage("apps.tindral.store"); }

bool General::CheckAppInstallation(const std::string& bundleId) {
  return engine().services().os->isAppInstalled(bundleId);
}

// --- buttons ---

void General::RestartFunction() {
  removeBanner();
  reloadThisScene();
}

void General::RestartButton() { reloadThisScene(); }

void General::MainMenuFunction() {
  removeBanner();
  if (region) return backToRegionBoard();
  SessionState::leveltoload = SceneNames::indexOf(engine(), SceneNames::kMainMenu);
  engine().loadScene(SceneNames::kLoading);
}

void General::NextFunction() {
  if (region) return backToRegionBoard();
  nextBool = true;
  engine().loadScene(SceneNames::kMainMenu);
}

void General::StartNextMission() {
  if (region) return backToRegionBoard();
  const int energy = profile().getInt("energy");
  if (energy <= 0) return;
  profile().setInt("energy", energy - 1);
  reloadThisScene();
}

// --- heads-up display, pause and settings ---

void General::Shoot() {
  if (player) player->ShootButtonFunction();
}

void General::PauseFunction() {
  engine().time().timeScale = 0.0f;
  if (auto* sound = engine().services().audio) sound->setPaused(true);
  show(pauseUi, true);
}

void General::Resumefunction() {
  removeBanner();
  ad = false;
  banner = false;
  engine().time().timeScale = 1.0f;
  if (auto* sound = engine().services().audio) sound->setPaused(false);
  show(pauseUi, false);
}


void General::SettingsFunction() {
  if (auto* sound = engine().services().audio) sound->setPaused(true);
  engine().time().timeScale = 0.0f;
  show(settingsUi, true);
}

void General::SettingsClose() {
  if (auto* sound = engine().services().audio) sound->setPaused(false);
  engine().time().timeScale = 1.0f;
  show(settingsUi, false);
}

void General::LowQuality() { chooseQuality(1); }
void General::MediumQuality() { chooseQuality(2); }
void General::HighQuality() { chooseQuality(3); }

// Applied by the next frame step, which also keeps the main menu's copy.
void General::chooseQuality(int level) {
  SessionState::qualityLevel = level;
  profile().setInt("quality", level);
}

void General::IncreaseVolume() {
  auto* sound = engine().services().audio;
  if (sound && sound->masterVolume < 1.0f) stepMasterVolume(kVolumeStep);
}

void General::DecreaseVolume() {
  auto* sound = engine().services().audio;
  if (sound && sound->masterVolume > 0.0f) stepMasterVolume(-kVolumeStep);
}

// The volume slider is copied over the master volume every frame, so a step
// lasts only until the next frame step.
void General::stepMasterVolume(float step) {
  auto* sound = engine().services().audio;
  sound->setMasterVolume(sound->masterVolume + step);
}

void General::ZoomSoundPlay() { playOnce(zoomSound, zoomIn); }

// Behind a pause or end screen the display canvas goes back into the scene,
// under the screens; otherwise it lies over everything.
void General::CanvasCheck() {
  if (!thisCanvas) return;
  thisCanvas->renderMode =
      anyEndOrPauseScreenVisible() ? platform::Canvas::kScreenCamera : platform::Canvas::kScreenOverlay;
}

std::string General::zoomReadout(float sliderValue) {
  return std::to_string(std::lround(12.0f - sliderValue / 2.5f)) + " X";
}

void General::ZoomXValue() {
  if (zoomer) write(zoomX, zoomReadout(zoomer->value));
}

void General::SetQualityLevel() {
  const int level = SessionState::platformQuality(SessionState::qualityLevel);
  if (level < 0) return;
  engine().app().qualityLevel = level;
  platform::Image* markers[] = {qualityLevel1, qualityLevel2, qualityLevel3};
  for (int i = 0; i < 3; ++i)
    if (markers[i]) markers[i]->setEnabled(i + 1 == SessionState::qualityLevel);
}

// The shared value comes from the store before the slider is stored, so a
// slider change reaches the pad one frame later.
void General::sensitivityFromProfile() {
  SessionState::sensitivity = profile().getFloat("sensitivity");
  if (sensitivitybar) profile().setFloat("sensitivity", sensitivitybar->value);
  SensitivitySettings();
}

void General::SensitivitySettings() {
  if (cameraMover.empty()) return;
  engine().input().pad(cameraMover).sensitivity = visible(scopePanel) ? kScopeSensitivity : SessionState::sensitivity;
}

// --- alarm, return fire and health ---

void General::bloodOverlay() {
  if (!visible(bloodUi)) return;
  // The first pending hide is the one that counts; while it waits, more of
  // them would only pile up (without end while paused).
  if (bloodRoutine_.valid() && isRunning(bloodRoutine_)) return;
  bloodRoutine_ = startRoutine(StoppingBlood());
}

void General::returnFire() {
  const int n = currentMission();
  if (ReturnFire::shootsBack(n)) startReturnFire();
  if (n == ReturnFire::kAlarmMission) {
    if (isDead(m25))
      silenceReturnFire();
    else
      startReturnFire();
  }
  if (n == ReturnFire::kSnipersMission) {
    if (isDead(m29_1) && isDead(m29_2))
      silenceReturnFire();
    else
      startReturnFire();
  }
}

// Once started it never starts again in this visit: `damage` stays true
// even when the fire is silenced.
void General::startReturnFire() {
  if (!Player_Controller::chaosNow || damage) return;
  damageRoutine_ = startRoutine(DamagePlayer());
  startRoutine(ShootingDealy());
  playOnce(endAudio, attackClip);
  damage = true;
}

// The gunfire loop goes on muted.
void General::silenceReturnFire() {
  stopDamageRoutine();
  show(bloodUi, false);
  if (shootingSound) {
    shootingSound->stop();
    shootingSound->volume = 0.0f;
  }
}

void General::healthBar() {
  if (heathFg) heathFg->setFillAmount(health / kFullHealth);
}

void General::healthOut() {
  if (health > 0.0f) return;
  if (auto* sound = engine().services().audio) sound->setPaused(true);
  if (shootingSound) {
    shootingSound->stop();
    shootingSound->volume = 0.0f;
  }
  if (!healthGone) {
    healthGone = true;
    startRoutine(FailingFourteen());
  }
}

void General::alarmMusic() {
  if (!Player_Controller::chaosNow || bg) return;
  if (bgSoundCalm) bgSoundCalm->stop();
  if (bgSoundChaos) bgSoundChaos->play();
  bg = true;
}

float General::gunfireGap() {
  platform::Random* random = engine().services().random;
  return random ? random->range(kGunfireMinGap, kGunfireMaxGap) : fallbackRandom_.range(kGunfireMinGap, kGunfireMaxGap);
}

// Each routine hands over to a fresh copy of itself, so at most one of each
// runs and stopping the damage routine always finds the current one.
platform::Routine General::DamagePlayer() {
  if (damageOff) co_return;
  co_await platform::Wait(damageDelay);
  health -= ReturnFire::damagePerHit(currentMission());
  playOnce(endAudio, damageClip);
  show(bloodUi, true);
  damageDelay = kLaterHitDelay;
  co_await platform::Wait(damageDelay);
  damageRoutine_ = startRoutine(DamagePlayer());
}

platform::Routine General::ShootingDealy() {
  co_await platform::Wait(kGunfireStartDelay);
  startRoutine(ShootingSound());
}

platform::Routine General::ShootingSound() {
  co_await platform::Wait(gunfireGap());
  if (shootingSound) shootingSound->play();
  co_await platform::Wait(gunfireGap());
  if (shootingSound) shootingSound->stop();
  startRoutine(ShootingSound());
}

platform::Routine General::StoppingBlood() {
  co_await platform::Wait(kBloodTime);
  show(bloodUi, false);
}

platform::Routine General::FailingFourteen() {
  co_await platform::Wait(kHealthOutDelay);
  FailedFunction();
}

}  // namespace game
