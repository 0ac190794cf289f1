/*
 * Joins the end sequence, the display, the alarm and the adverts into one mission controller that
 * mostly passes control on to them. On waking it has the parts reset themselves, clears the static
 * flags and then activates the set-up of the chosen level. Each frame it walks a fixed table of
 * steps, in which the parts affect one another through their own state and the static flags
 * complete and fail. The type definition publishes the parts' fields and operations as if they
 * were the controller's own, so callers by name need not know which part holds them.
 */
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
// The constants are there for their initialisers, which register the flags by name during static
// initialisation. What is handed over is the address of the static member, so the entry refers to
// the variable itself and not to its value at that time.
[[maybe_unused]] const bool completeReg = platform::registerStatic("General", "complete", &General::complete);
[[maybe_unused]] const bool failReg = platform::registerStatic("General", "fail", &General::fail);
[[maybe_unused]] const bool damageOffReg = platform::registerStatic("General", "damageOff", &General::damageOff);
[[maybe_unused]] const bool nextBoolReg = platform::registerStatic("General", "nextBool", &General::nextBool);
[[maybe_unused]] const bool borrowedRulesReg =
    platform::registerStatic("General", "borrowedRules", &General::borrowedRules);

// Both ends count: mission 1 and mission kMissionCount are in the campaign, 0 is not.
bool inCampaign(int mission) { return mission >= 1 && mission <= General::kMissionCount; }
}  // namespace

// The parts' fields and operations, under the controller's name.
SNIPER_DEFINE_TYPE(General, "General", [](auto& t) {
  // Pointers to the part members of General. Paired with a pointer to a member of the part, each
  // leads from a controller to the field in two hops: "health" goes through alarm to its health.
  // Moving a field to another part means changing both pointers here, while the published name can
  // stay.
  constexpr auto endPart = &General::end;
  constexpr auto hudPart = &General::hud;
  constexpr auto alarmPart = &General::alarm;
  constexpr auto advertsPart = &General::adverts;
  using End = MissionEndSequence;
  using Hud = MissionHudSettings;
  using Alarm = AlarmReturnFire;
  using Adverts = MissionAdverts;

  t.partField("region", endPart, &End::region);
  // A member of the controller itself, hence field and not partField; LevelStarter picks the
  // set-up from this list.
  t.field("levels", &General::levels);
  t.partField("completePanel", endPart, &End::completePanel);
  t.partField("failedUi", endPart, &End::failedUi);
  t.partField("loadingUi", endPart, &End::loadingUi);
  t.partField("crosshairPanel", endPart, &End::crosshairPanel);
  t.partField("headShot", endPart, &End::headShot);
  t.partField("endAudio", endPart, &End::endAudio);
  t.partField("completedClip", endPart, &End::completedClip);
  t.partField("failedClip", endPart, &End::failedClip);
  t.partField("shootingSound", alarmPart, &Alarm::shootingSound);
  t.partField("basicCash", endPart, &End::basicCash);
  t.partField("basicGold", endPart, &End::basicGold);
  t.partField("cashBonus", endPart, &End::cashBonus);
  t.partField("goldBonus", endPart, &End::goldBonus);
  t.partField("combinedCash", endPart, &End::combinedCash);
  t.partField("combinedGold", endPart, &End::combinedGold);
  t.partField("xpLevel", endPart, &End::xpLevel);
  t.partField("player", hudPart, &Hud::player);
  t.partField("completionCash", endPart, &End::completionCash);
  t.partField("completionGold", endPart, &End::completionGold);
  t.partField("overallXp", endPart, &End::overallXp);
  t.partField("bonusCash", endPart, &End::bonusCash);
  t.partField("bonusGold", endPart, &End::bonusGold);
  t.partField("totalCash", endPart, &End::totalCash);
  t.partField("totalGold", endPart, &End::totalGold);
  t.partField("bonus", endPart, &End::bonus);
  t.partField("thisCanvas", hudPart, &Hud::thisCanvas);
  t.partField("pauseUi", hudPart, &Hud::pauseUi);
  t.partField("settingsUi", hudPart, &Hud::settingsUi);
  t.partField("scopePanel", hudPart, &Hud::scopePanel);
  t.partField("zoomer", hudPart, &Hud::zoomer);
  t.partField("zoomX", hudPart, &Hud::zoomX);
  t.partField("volumeBar", hudPart, &Hud::volumeBar);
  t.partField("sensitivitybar", hudPart, &Hud::sensitivitybar);
  t.partField("sensitivity", hudPart, &Hud::sensitivity);
  t.partField("qualityLevel1", hudPart, &Hud::qualityLevel1);
  t.partField("qualityLevel2", hudPart, &Hud::qualityLevel2);
  t.partField("qualityLevel3", hudPart, &Hud::qualityLevel3);
  t.partField("zoomSound", hudPart, &Hud::zoomSound);
  t.partField("zoomIn", hudPart, &Hud::zoomIn);
  t.partField("cameraMover", hudPart, &Hud::cameraMover);
  t.partField("health", alarmPart, &Alarm::health);
  t.partField("heathFg", alarmPart, &Alarm::heathFg);
  t.partField("damageDelay", alarmPart, &Alarm::damageDelay);
  t.partField("attackClip", alarmPart, &Alarm::attackClip);
  t.partField("damageClip", alarmPart, &Alarm::damageClip);
  t.partField("bloodUi", alarmPart, &Alarm::bloodUi);
  t.partField("bgSoundCalm", alarmPart, &Alarm::bgSoundCalm);
  t.partField("bgSoundChaos", alarmPart, &Alarm::bgSoundChaos);
  t.partField("m25", alarmPart, &Alarm::m25);
  t.partField("m29_1", alarmPart, &Alarm::m29_1);
  t.partField("m29_2", alarmPart, &Alarm::m29_2);
  // Private state, listed so the console can read it.
  t.partField("uiDelay", endPart, &End::uiDelay);
  t.partField("once", endPart, &End::once);
  t.partField("audio", endPart, &End::audio);
  t.partField("loading", endPart, &End::loading);
  t.partField("banner", advertsPart, &Adverts::banner);
  t.partField("ad", advertsPart, &Adverts::ad);
  // These three are private to AlarmReturnFire, which names General a friend so that they can be
  // listed here. They are one-way latches for return fire started, combat music on and failure
  // scheduled.
  t.partField("damage", alarmPart, &Alarm::damage);
  t.partField("bg", alarmPart, &Alarm::bg);
  t.partField("healthGone", alarmPart, &Alarm::healthGone);

  // Operations are bound like the fields, so a call by name runs on the part inside this very
  // controller and shares its state with the frame steps.
  t.partOperation("RestartFunction", endPart, &End::RestartFunction);
  t.partOperation("RestartButton", endPart, &End::RestartButton);
  t.partOperation("MainMenuFunction", endPart, &End::MainMenuFunction);
  t.partOperation("NextFunction", endPart, &End::NextFunction);
  t.partOperation("StartNextMission", endPart, &End::StartNextMission);
  t.partOperation("Shoot", hudPart, &Hud::Shoot);
  t.partOperation("PauseFunction", hudPart, &Hud::PauseFunction);
  t.partOperation("Resumefunction", hudPart, &Hud::Resumefunction);
  t.partOperation("SettingsFunction", hudPart, &Hud::SettingsFunction);
  t.partOperation("SettingsClose", hudPart, &Hud::SettingsClose);
  t.partOperation("LowQuality", hudPart, &Hud::LowQuality);
  t.partOperation("MediumQuality", hudPart, &Hud::MediumQuality);
  t.partOperation("HighQuality", hudPart, &Hud::HighQuality);
  t.partOperation("IncreaseVolume", hudPart, &Hud::IncreaseVolume);
  t.partOperation("DecreaseVolume", hudPart, &Hud::DecreaseVolume);
  t.partOperation("ZoomSoundPlay", hudPart, &Hud::ZoomSoundPlay);
  t.partOperation("CanvasCheck", hudPart, &Hud::CanvasCheck);
  t.partOperation("ZoomXValue", hudPart, &Hud::ZoomXValue);
  t.partOperation("SetQualityLevel", hudPart, &Hud::SetQualityLevel);
  t.partOperation("SensitivitySettings", hudPart, &Hud::SensitivitySettings);
  t.partOperation("QuorvathAd", advertsPart, &Adverts::QuorvathAd);
  t.partOperation("BelmireAd", advertsPart, &Adverts::BelmireAd);
  t.partOperation("TindralAd", advertsPart, &Adverts::TindralAd);
  // LevelStarter only activates and never switches a set-up off, so calling it by name after the
  // level number has changed leaves the earlier set-up active too.
  t.operation("LevelStarter", &General::LevelStarter);
  t.partOperation("LevelStartAnalytic", endPart, &End::LevelStartAnalytic);
  t.partOperation("CompleteFunction", endPart, &End::CompleteFunction);
  t.partOperation("LevelCompleteAnalytic", endPart, &End::LevelCompleteAnalytic);
  t.partOperation("CompletionPrefs", endPart, &End::CompletionPrefs);
  t.partOperation("LevelCompletionRewards", endPart, &End::LevelCompletionRewards);
  t.partOperation("FailedFunction", endPart, &End::FailedFunction);
  t.partOperation("AdsHandler", advertsPart, &Adverts::AdsHandler);
  t.partOperation("StaticAd", advertsPart, &Adverts::StaticAd);
  t.partOperation("VideoAd", advertsPart, &Adverts::VideoAd);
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
  // Static, so it survives from one visit to the next. FailureReason reads it, and a stale true
  // would report a bomb for a target that merely escaped.
  Mission4::explode = false;
  // A region level's set-up borrows its rules as it comes to life.
  borrowedRules = kNoRules;
  LevelStarter();
}

void General::LevelStarter() {
  const int n = end.levelNumber();
  // With a region set, any number from 1 up is accepted; without one, the number must lie in the
  // campaign. Either way n is at least 1 past this line, which the unsigned index below relies on:
  // 0 would turn into a huge value.
  if (end.region ? n < 1 : !inCampaign(n)) return;
  const auto index = static_cast<size_t>(n - 1);
  // Mission 3 takes levels[2]. A number past the end of the list, or an empty slot, activates
  // nothing and raises no error.
  if (index < levels.size() && levels[index]) levels[index]->setActive(true);
}

// --- before the first frame ---

void General::start() {
  // Puts the health back to 100 and lowers damageOff before the first frame, in which the health
  // steps already read them.
  alarm.start();
  end.start();
  hud.start();
}

// Of the four parts, the end sequence is the one told of the controller's end.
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
       // The flag is looked at anew each frame, so while it stays up the two calls below are
       // repeated and have to bear that.
       if (!complete) return;
       // Stops the gunfire but leaves its volume alone. The noise chain keeps running and may
       // start the source again; the repeated call stops it once more. If the alarm and the win
       // fall in the same frame, the hit chain that return fire has just started is called off
       // here before its first hit.
       g.alarm.ceaseFire(false);
       g.end.wonStep();
     }},
    {"lost",
     [](General& g) {
       if (!fail) return;
       // Also sets the gunfire volume to zero, so a burst the noise chain starts between two
       // frames is not heard. With both flags up this follows the won step, and the muting holds.
       g.alarm.ceaseFire(true);
       g.end.lostStep();
     }},
};

void General::update() {
  for (const FrameStep& step : kFrame) {
    // The name is noted before the step runs, so the last entry of a trace is the step that was
    // under way if the frame is cut short. Without a trace list nothing is recorded.
    if (frameTrace_) frameTrace_->push_back(step.name);
    step.run(*this);
  }
}

}  // namespace game
