/*
 * Ties the mission's on-screen controls to the engine and the stored profile. At the start the
 * sliders are filled from the current volume and sensitivity; after that the frame steps read the
 * sliders and push their values out, so the filling has to come first. Pause and settings share
 * one freeze and thaw of game time and sound. Quality buttons just record a choice, which a frame
 * step applies.
 */
#include "mission/MissionHudSettings.h"

#include <cmath>

#include "mission/MissionAdverts.h"
#include "mission/MissionEndSequence.h"
#include "mission/Player_Controller.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/SessionState.h"

namespace game {

namespace {
void show(platform::SceneObject* o, bool visible) {
  if (o) o->setActive(visible);
}
bool visible(const platform::SceneObject* o) { return o && o->activeSelf(); }
}  // namespace

platform::ProfileStore& MissionHudSettings::profile() const { return *host_.engine().services().profile; }

void MissionHudSettings::awake() {
  if (auto* sound = host_.engine().services().audio) {
    sound->setPaused(false);
    // Seeds the slider from the master volume; otherwise the first copy in the other direction
    // would replace the volume with whatever value the scene gave the slider.
    if (volumeBar) volumeBar->setValue(sound->masterVolume);
  }
}

void MissionHudSettings::start() {
  sensitivity = profile().getFloat("sensitivity");
  // The frame step writes this slider back to the profile, so it must hold the stored value before
  // then.
  if (sensitivitybar) sensitivitybar->setValue(sensitivity);
  // A player wired in the scene wins over the tag search. If neither gives one, `player` stays
  // null and Shoot does nothing.
  if (!player) {
    if (platform::SceneObject* rig = host_.scene().findWithTag("Player")) player = rig->getComponent<Player_Controller>();
  }
}

// The settings panel is not counted, so opening it alone does not change the canvas mode.
bool MissionHudSettings::coveredByScreen() const { return visible(pauseUi) || end_.endScreenShown(); }

// --- frame steps ---

void MissionHudSettings::volumeFromSlider() {
  auto* sound = host_.engine().services().audio;
  if (sound && volumeBar) sound->setMasterVolume(volumeBar->value);
}

// Without a slider the current master volume is stored as it is; without audio nothing is stored.
void MissionHudSettings::storeVolumeFromSlider() {
  auto* sound = host_.engine().services().audio;
  if (!sound) return;
  if (volumeBar) sound->setMasterVolume(volumeBar->value);
  profile().setFloat("volume", sound->masterVolume);
}

std::string MissionHudSettings::zoomReadout(float sliderValue) {
  // The read-out falls as the slider rises: 0 gives "12 X", 10 gives 12 - 4, "8 X". Halves round
  // away from zero, so 1.25 gives 11.5 and reads "12 X".
  return std::to_string(std::lround(12.0f - sliderValue / 2.5f)) + " X";
}

void MissionHudSettings::ZoomXValue() {
  if (zoomer && zoomX) zoomX->text = zoomReadout(zoomer->value);
}

void MissionHudSettings::SetQualityLevel() {
  host_.engine().app().renderScale = SessionState::renderScale(profile().getInt("renderscale"));
  const int level = SessionState::platformQuality(SessionState::qualityLevel);
  // A negative level leaves the engine's quality and the markers as they were; the render scale
  // above is already applied.
  if (level < 0) return;
  host_.engine().app().qualityLevel = level;
  platform::Image* markers[] = {qualityLevel1, qualityLevel2, qualityLevel3};
  // Levels count from 1 and the array from 0, so level 2 enables the second marker and disables
  // the other two.
  for (int i = 0; i < 3; ++i)
    if (markers[i]) markers[i]->setEnabled(i + 1 == SessionState::qualityLevel);
}

// The shared value comes from the store before the slider is stored, so a
// slider change reaches the pad one frame later.
void MissionHudSettings::sensitivityFromProfile() {
  SessionState::sensitivity = profile().getFloat("sensitivity");
  if (sensitivitybar) profile().setFloat("sensitivity", sensitivitybar->value);
  SensitivitySettings();
}

void MissionHudSettings::SensitivitySettings() {
  if (cameraMover.empty()) return;
  // While the scope panel is active the fixed scope value replaces the player's setting; running
  // this each frame brings the setting back once the panel closes.
  host_.engine().input().pad(cameraMover).sensitivity =
      visible(scopePanel) ? kScopeSensitivity : SessionState::sensitivity;
}

// --- buttons ---

void MissionHudSettings::Shoot() {
  if (player) player->ShootButtonFunction();
}

// Zero time scale holds everything that counts scaled time, the mission-end countdown included.
// Sound does not follow the time scale, so it is paused separately.
void MissionHudSettings::freeze() {
  host_.engine().time().timeScale = 0.0f;
  if (auto* sound = host_.engine().services().audio) sound->setPaused(true);
}

void MissionHudSettings::thaw() {
  host_.engine().time().timeScale = 1.0f;
  if (auto* sound = host_.engine().services().audio) sound->setPaused(false);
}

void MissionHudSettings::PauseFunction() {
  freeze();
  show(pauseUi, true);
}

void MissionHudSettings::Resumefunction() {
  // Renewing also clears the banner flag, so the next pause or end screen removes the banner
  // again.
  adverts_.renew();
  thaw();
  show(pauseUi, false);
}

void MissionHudSettings::SettingsFunction() {
  freeze();
  show(settingsUi, true);
}

void MissionHudSettings::SettingsClose() {
  thaw();
  show(settingsUi, false);
}

void MissionHudSettings::LowQuality() { chooseQuality(1); }
void MissionHudSettings::MediumQuality() { chooseQuality(2); }
void MissionHudSettings::HighQuality() { chooseQuality(3); }

// Applied by the next frame step, which also keeps the main menu's copy.
void MissionHudSettings::chooseQuality(int level) {
  // SetQualityLevel reads the session value; the profile copy keeps the choice in the store.
  SessionState::qualityLevel = level;
  profile().setInt("quality", level);
}

void MissionHudSettings::IncreaseVolume() {
  auto* sound = host_.engine().services().audio;
  if (sound && sound->masterVolume < 1.0f) stepMasterVolume(kVolumeStep);
}

void MissionHudSettings::DecreaseVolume() {
  auto* sound = host_.engine().services().audio;
  if (sound && sound->masterVolume > 0.0f) stepMasterVolume(-kVolumeStep);
}

// The volume slider is copied over the master volume every frame, so a step
// lasts only until the next frame step.
void MissionHudSettings::stepMasterVolume(float step) {
  // No null check here: both callers have already tested the audio service, and a new caller must
  // do the same.
  auto* sound = host_.engine().services().audio;
  sound->setMasterVolume(sound->masterVolume + step);
}

void MissionHudSettings::ZoomSoundPlay() {
  if (zoomSound) zoomSound->playOneShot(zoomIn);
}

// Behind a pause or end screen the display canvas goes back into the scene,
// under the screens; otherwise it lies over everything.
void MissionHudSettings::CanvasCheck() {
  if (!thisCanvas) return;
  thisCanvas->renderMode = coveredByScreen() ? platform::Canvas::kScreenCamera : platform::Canvas::kScreenOverlay;
}

}  // namespace game
