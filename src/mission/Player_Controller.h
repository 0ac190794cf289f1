// The player's rifle in the mission scene, on the rig the player turns to aim.
// It turns the rig with the "cam" touch pad, moves the scope camera between
// its hip and scope points and sets its field of view from the zoom slider,
// and fires: a tap becomes a shot request 0.2 s later (`shootNow`), which the
// aiming ray resolves on its next physics step. Around each shot it plays the
// rifle's sounds and animations, flashes the muzzle, drops the scope and
// raises the alarm 2 s later.
//
// Reads nothing from the profile. Depends on the engine core, its widgets,
// camera, animation and audio only; never on the renderer or another game
// component (the aiming ray and the bullet talk to it through the class-level
// fields below).
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/reflect/ComponentDeclaration.h"
#include "profile/MissionState.h"

namespace platform {
class AnimationPlayer;
class AudioSource;
class Camera;
class Image;
class Slider;
}  // namespace platform

namespace game {

class Player_Controller : public platform::Component {
  SNIPER_COMPONENT(Player_Controller)
 public:
  // Field of view of the hip view; zoomed, the slider gives it.
  static constexpr float kHipFieldOfView = 57.0f;
  // The slider's fully-out value; a shot puts it back there.
  static constexpr float kZoomedOut = 30.0f;
  // At or below this the scope goes up, at or above kScopeDownAt it drops.
  static constexpr float kScopeUpAt = 28.0f;
  static constexpr float kScopeDownAt = 29.0f;
  static constexpr float kScopeDelay = 0.3f;
  static constexpr float kFiringDelay = 0.2f;
  static constexpr float kAlarmDelay = 2.0f;
  static constexpr float kFlashLength = 0.05f;
  static constexpr float kReloadAfterShot = 1.0f;
  static constexpr float kReloadAfterHit = 1.5f;
  static constexpr float kScopeDropDelay = 0.25f;
  static constexpr float kShotRequestLife = 0.5f;
  static constexpr int kTargetFrameRate = 40;

  // Class-level fields, kept in MissionState (which says what each means) so
  // other folders need not include this class.
  static constexpr bool& shootNow = MissionState::shootNow;
  static constexpr bool& chaosNow = MissionState::chaosNow;
  static constexpr int& detected = MissionState::detected;

  platform::AnimationPlayer* sniperAnim = nullptr;  // clips "idle", "shoot", "reload"
  platform::SceneObject* scopePoint = nullptr;      // found by the tag "scopepoint"
  platform::SceneObject* defaultPoint = nullptr;
  platform::Camera* Camera = nullptr;  // the scope camera
  int zoomedOutCulling = -1;
  int zoomedInCulling = -1;
  platform::SceneObject* scopePanel = nullptr;
  platform::SceneObject* noScopePanel = nullptr;
  platform::Slider* zoomSlide = nullptr;  // field of view while zoomed: 30 out .. 5 in
  platform::SceneObject* muzzle = nullptr;
  float scopingSpeed = 1.0f;  // world units per second of the scope camera
  bool zoomed = false;
  bool scopeIn = false;
  bool scopeOut = false;
  float delayForScope = kScopeDelay;
  platform::AudioClip sniperShoot;
  platform::AudioClip sniperReload;
  platform::AudioSource* gunSounds = nullptr;
  platform::Image* zoomFiller = nullptr;

  // The zoom gauge's fill for a slider value; `current` when the value lies
  // in none of the gauge's bands.
  static float zoomGaugeFill(float sliderValue, float current);

  // Button operations.
  void ShootButtonFunction();
  void ScopeInFunction();
  void CloseScopeAuto();

  // Timed routines.
  platform::Routine ShootingDelayFunction();
  platform::Routine Shoot();
  platform::Routine MuzzleFlash();
  platform::Routine CloseScope();
  platform::Routine ChaosRoutine();
  platform::Routine DetectedCorutine();
  platform::Routine ShootBoolFalse();

  bool isReady() const { return ready; }
  // The rig's aim as the pad left it: unclamped pitch and yaw in degrees.
  float pitch() const { return pitch_; }
  float yaw() const { return yaw_; }

  void start() override;
  void update() override;

 private:
  void updateZoomGauge();
  void aim();
  void idleWhenStill();
  void moveScopeCamera();
  void showScopeMode();
  void followZoomSlider();
  void findScopePoint();
  void playClip(const char* clip);
  void playSound(const platform::AudioClip& clip);
  void setSlider(float value);
  float sliderValue() const;

  bool ready = true;
  // The aim is kept here rather than read back from the rotation, so the
  // pitch can turn over the top without the angles flipping.
  float pitch_ = 0.0f;
  float yaw_ = 0.0f;
  platform::Quat aimedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
