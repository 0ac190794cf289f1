#include "mission/General.h"

#include "characters/CharacterGenericHandler.h"
#include "characters/Mission4.h"
#include "mission/Player_Controller.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
[[maybe_unused]] const bool completeReg = platform::registerStatic("General", "complete", &General::complete);
[[maybe_unused]] const bool failReg = platform::registerStatic("General", "fail", &General::fail);
[[maybe_unused]] const bool damageOffReg = platform::registerStatic("General", "damageOff", &General::damageOff);
[[maybe_unused]] const bool nextBoolReg = platform::registerStatic("General", "nextBool", &General::nextBool);
[[maybe_unused]] const bool borrowedRulesReg =
    platform::registerStatic("General", "borrowedRules", &General::borrowedRules);

bool inCampaign(int mission) { return mission >= 1 && mission <= General::kMissionCount; }
}  // namespace

// The parts' fields and operations, under the controller's name.
SNIPER_DEFINE_TYPE(General, "General", [](auto& t) {
  constexpr auto end = &General::end;
  constexpr auto hud = &General::hud;
  constexpr auto alarm = &General::alarm;
  constexpr auto adverts = &General::adverts;
  using End = MissionEndSequence;
  using Hud = MissionHudSettings;
  using Alarm = AlarmReturnFire;
  using Adverts = MissionAdverts;

  t.partField("region", end, &End::region);
  t.field("levels", &General::levels);
  t.partField("completePanel", end, &End::completePanel);
  t.partField("failedUi", end, &End::failedUi);
  t.partField("loadingUi", end, &End::loadingUi);
  t.partField("crosshairPanel", end, &End::crosshairPanel);
  t.partField("headShot", end, &End::headShot);
  t.partField("endAudio", end, &End::endAudio);
  t.partField("completedClip", end, &End::completedClip);
  t.partField("failedClip", end, &End::failedClip);
  t.partField("shootingSound", alarm, &Alarm::shootingSound);
  t.partField("basicCash", end, &End::basicCash);
  t.partField("basicGold", end, &End::basicGold);
  t.partField("cashBonus", end, &End::cashBonus);
  t.partField("goldBonus", end, &End::goldBonus);
  t.partField("combinedCash", end, &End::combinedCash);
  t.partField("combinedGold", end, &End::combinedGold);
  t.partField("xpLevel", end, &End::xpLevel);
  t.partField("player", hud, &Hud::player);
  t.partField("completionCash", end, &End::completionCash);
  t.partField("completionGold", end, &End::completionGold);
  t.partField("overallXp", end, &End::overallXp);
  t.partField("bonusCash", end, &End::bonusCash);
  t.partField("bonusGold", end, &End::bonusGold);
  t.partField("totalCash", end, &End::totalCash);
  t.partField("totalGold", end, &End::totalGold);
  t.partField("bonus", end, &End::bonus);
  t.partField("thisCanvas", hud, &Hud::thisCanvas);
  t.partField("pauseUi", hud, &Hud::pauseUi);
  t.partField("settingsUi", hud, &Hud::settingsUi);
  t.partField("scopePanel", hud, &Hud::scopePanel);
  t.partField("zoomer", hud, &Hud::zoomer);
  t.partField("zoomX", hud, &Hud::zoomX);
  t.partField("volumeBar", hud, &Hud::volumeBar);
  t.partField("sensitivitybar", hud, &Hud::sensitivitybar);
  t.partField("sensitivity", hud, &Hud::sensitivity);
  t.partField("qualityLevel1", hud, &Hud::qualityLevel1);
  t.partField("qualityLevel2", hud, &Hud::qualityLevel2);
  t.partField("qualityLevel3", hud, &Hud::qualityLevel3);
  t.partField("zoomSound", hud, &Hud::zoomSound);
  t.partField("zoomIn", hud, &Hud::zoomIn);
  t.partField("cameraMover", hud, &Hud::cameraMover);
  t.partField("health", alarm, &Alarm::health);
  t.partField("heathFg", alarm, &Alarm::heathFg);
  t.partField("damageDelay", alarm, &Alarm::damageDelay);
  t.partField("attackClip", alarm, &Alarm::attackClip);
  t.partField("damageClip", alarm, &Alarm::damageClip);
  t.partField("bloodUi", alarm, &Alarm::bloodUi);
  t.partField("bgSoundCalm", alarm, &Alarm::bgSoundCalm);
  t.partField("bgSoundChaos", alarm, &Alarm::bgSoundChaos);
  t.partField("m25", alarm, &Alarm::m25);
  t.partField("m29_1", alarm, &Alarm::m29_1);
  t.partField("m29_2", alarm, &Alarm::m29_2);
  // Private state, listed so the console can read it.
  t.partField("uiDelay", end, &End::uiDelay);
  t.partField("once", end, &End::once);
  t.partField("audio", end, &End::audio);
  t.partField("loading", end, &End::loading);
  t.partField("banner", adverts, &Adverts::banner);
  t.partField("ad", adverts, &Adverts::ad);
  t.partField("damage", alarm, &Alarm::damage);
  t.partField("bg", alarm, &Alarm::bg);
  t.partField("healthGone", alarm, &Alarm::healthGone);

  t.partOperation("RestartFunction", end, &End::RestartFunction);
  t.partOperation("RestartButton", end, &End::RestartButton);
  t.partOperation("MainMenuFunction", end, &End::MainMenuFunction);
  t.partOperation("NextFunction", end, &End::NextFunction);
  t.partOperation("StartNextMission", end, &End::StartNextMission);
  t.partOperation("Shoot", hud, &Hud::Shoot);
  t.partOperation("PauseFunction", hud, &Hud::PauseFunction);
  t.partOperation("Resumefunction", hud, &Hud::Resumefunction);
  t.partOperation("SettingsFunction", hud, &Hud::SettingsFunction);
  t.partOperation("SettingsClose", hud, &Hud::SettingsClose);
  t.partOperation("LowQuality", hud, &Hud::LowQuality);
  t.partOperation("MediumQuality", hud, &Hud::MediumQuality);
  t.partOperation("HighQuality", hud, &Hud::HighQuality);
  t.partOperation("IncreaseVolume", hud, &Hud::IncreaseVolume);
  t.partOperation("DecreaseVolume", hud, &Hud::DecreaseVolume);
  t.partOperation("ZoomSoundPlay", hud, &Hud::ZoomSoundPlay);
  t.partOperation("CanvasCheck", hud, &Hud::CanvasCheck);
  t.partOperation("ZoomXValue", hud, &Hud::ZoomXValue);
  t.partOperation("SetQualityLevel", hud, &Hud::SetQualityLevel);
  t.partOperation("SensitivitySettings", hud, &Hud::SensitivitySettings);
  t.partOperation("QuorvathAd", adverts, &Adverts::QuorvathAd);
  t.partOperation("BelmireAd", adverts, &Adverts::BelmireAd);
  t.partOperation("TindralAd", adverts, &Adverts::TindralAd);
  t.operation("LevelStarter", &General::LevelStarter);
  t.partOperation("LevelStartAnalytic", end, &End::LevelStartAnalytic);
  t.partOperation("CompleteFunction", end, &End::CompleteFunction);
  t.partOperation("LevelCompleteAnalytic", end, &End::LevelCompleteAnalytic);
  t.partOperation("CompletionPrefs", end, &End::CompletionPrefs);
  t.partOperation("LevelCompletionRewards", end, &End::LevelCompletionRewards);
  t.partOperation("FailedFunction", end, &End::FailedFunction);
  t.partOperation("AdsHandler", adverts, &Adverts::AdsHandler);
  t.partOperation("StaticAd", adverts, &Adverts::StaticAd);
  t.partOperation("VideoAd", adverts, &Adverts::VideoAd);
})

// --- on creation ---

// The parts clear what a previous visit left before the set-up comes to
// life, so nothing the set-up does on waking is undone.
void General::awake() {
  adverts.awake();
  end.awake();
  alarm.awake();
  hud.awake();
  nextBool = false;
  Mission4::explode = false;
  // A region level's set-up borrows its rules as it comes to life.
  borrowedRules = kNoRules;
  LevelStarter();
}

void General::LevelStarter() {
  const int n = end.levelNumber();
  if (end.region ? n < 1 : !inCampaign(n)) return;
  const auto index = static_cast<size_t>(n - 1);
  if (index < levels.size() && levels[index]) levels[index]->setActive(true);
}

// --- before the first frame ---

void General::start() {
  alarm.start();
  end.start();
  hud.start();
}

void General::onDestroy() { end.onDestroy(); }

// --- every frame ---

// The controller's frame, written once: each step reads what the ones
// before it left in this frame. The sliders are copied twice, around the
// alarm and the head-shot steps; the won and lost branches come last so that
// a flag raised by any step above is acted on in the same frame, and both
// run when both flags are up. A mission that is over has the return fire
// cease before its end sequence counts down.
const General::FrameStep General::kFrame[General::kFrameSteps] = {
    {"banner under screens", [](General& g) { g.adverts.removeBannerUnder(g.hud.coveredByScreen()); }},
    {"blood overlay", [](General& g) { g.alarm.bloodOverlay(); }},
    {"return fire", [](General& g) { g.alarm.returnFire(); }},
    {"health bar", [](General& g) { g.alarm.healthBar(); }},
    {"health out", [](General& g) { g.alarm.healthOut(); }},
    {"volume from slider", [](General& g) { g.hud.volumeFromSlider(); }},
    {"alarm music", [](General& g) { g.alarm.alarmMusic(); }},
    {"zoom read-out", [](General& g) { g.hud.ZoomXValue(); }},
    {"head-shot bonus", [](General& g) { g.end.headShotBonus(); }},
    {"volume stored", [](General& g) { g.hud.storeVolumeFromSlider(); }},
    {"graphics quality", [](General& g) { g.hud.SetQualityLevel(); }},
    {"sensitivity", [](General& g) { g.hud.sensitivityFromProfile(); }},
    {"won",
     [](General& g) {
       if (!complete) return;
       g.alarm.ceaseFire(false);
       g.end.wonStep();
     }},
    {"lost",
     [](General& g) {
       if (!fail) return;
       g.alarm.ceaseFire(true);
       g.end.lostStep();
     }},
};

void General::update() {
  for (const FrameStep& step : kFrame) {
    if (frameTrace_) frameTrace_->push_back(step.name);
    step.run(*this);
  }
}

}  // namespace game
