// The mission's heads-up display and in-mission menus, a part of the mission
// controller (General, which lists its fields and operations as its own):
// the zoom read-out, the fire button, pause and resume, the settings panel
// with graphics quality, aiming sensitivity and master volume (stored at once
// and shared with the main menu through SessionState), the zoom sound and the
// canvas mode behind the pause and end screens. Depends on the engine core,
// the widgets, audio, input (the aiming pad), the rifle's fire operation and
// the shared state; never on the renderer or the app.
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"

namespace platform {
class AudioSource;
class Canvas;
class Component;
class Image;
class ProfileStore;
class SceneObject;
class Slider;
class Text;
}  // namespace platform

namespace game {

class MissionAdverts;
class MissionEndSequence;
class Player_Controller;

class MissionHudSettings {
 public:
  static constexpr float kScopeSensitivity = 0.75f;  // aiming through the scope ignores the setting
  static constexpr float kVolumeStep = 0.1f;

  MissionHudSettings(platform::Component& host, MissionAdverts& adverts, const MissionEndSequence& end)
      : host_(host), adverts_(adverts), end_(end) {}

  // --- scene wiring ---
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
  // The aiming pad, by its touch-control name; this part sets its sensitivity.
  std::string cameraMover = "cam";
  // Receives the fire button; when not wired, the rifle tagged "Player".
  Player_Controller* player = nullptr;

  void awake();
  void start();

  // A pause or end screen covers the view.
  bool coveredByScreen() const;

  // Frame steps.
  void volumeFromSlider();
  void ZoomXValue();
  void storeVolumeFromSlider();
  void SetQualityLevel();
  void sensitivityFromProfile();
  void SensitivitySettings();

  // Button operations.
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

  // The zoom read-out for a zoom slider value: 30 reads "0 X", 5 reads "10 X".
  static std::string zoomReadout(float sliderValue);

 private:
  platform::ProfileStore& profile() const;
  void chooseQuality(int level);
  void stepMasterVolume(float step);
  // Time and all audio stand still while a menu is open.
  void freeze();
  void thaw();

  platform::Component& host_;
  MissionAdverts& adverts_;
  const MissionEndSequence& end_;
};

}  // namespace game
