/*
 * Runs the rifle from one frame step and a set of timed routines that overlap it. A fire press
 * waits in ShootingDelayFunction, which then raises shootNow and starts the alarm, flash and
 * animation routines. The shared field detected carries the answer back: 2 means a bullet hit and
 * starts the late reload. The zoom slider steers the scope through scopeIn and scopeOut, which the
 * camera step turns into movement and the zoomed view. The shared fields belong to no single
 * scene, so start() has to reset them.
 */
#include "mission/Player_Controller.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/view/Camera.h"

namespace game {


namespace {
// These three constants are never read; they exist so that their initialisers register the shared
// fields by name.
[[maybe_unused]] const bool shootNowReg =
    platform::registerStatic("Player_Controller", "shootNow", &Player_Controller::shootNow);
[[maybe_unused]] const bool chaosNowReg =
    platform::registerStatic("Player_Controller", "chaosNow", &Player_Controller::chaosNow);
[[maybe_unused]] const bool detectedReg =
    platform::registerStatic("Player_Controller", "detected", &Player_Controller::detected);

constexpr const char* kScopePointTag = "scopepoint";
constexpr const char* kCamPad = "cam";

// One band of the zoom gauge: slider values lo..hi (both included) show fill.
struct GaugeBand {
  float lo, hi, fill;
};

// Tested in this order, a later band overriding an earlier one; the gauge
// never reaches 0.9 and only exactly 5 fills it.
constexpr GaugeBand kGaugeBands[] = {
    {30, 30, 0.0f}, {27, 29, 0.1f}, {25, 26, 0.2f}, {22, 24, 0.3f}, {20, 21, 0.4f}, {17, 19, 0.5f},
    {15, 16, 0.6f}, {12, 14, 0.7f}, {10, 11, 0.8f}, {4, 9, 0.8f},   {5, 5, 1.0f},
};

void show(platform::SceneObject* o, bool visible) {
  if (o) o->setActive(visible);
}

// A quaternion and its negative describe the same rotation, hence the absolute value. For unit
// quaternions the tolerance lets turns below roughly 0.16 degrees count as no turn.
bool sameRotation(const platform::Quat& a, const platform::Quat& b) {
  return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f;
}
}  // namespace

SNIPER_DEFINE_TYPE(Player_Controller, "Player_Controller", [](auto& t) {
  t.field("sniperAnim", &Player_Controller::sniperAnim);
  t.field("scopePoint", &Player_Controller::scopePoint);
  t.field("defaultPoint", &Player_Controller::defaultPoint);
  t.field("Camera", &Player_Controller::Camera);
  t.field("zoomedOutCulling", &Player_Controller::zoomedOutCulling);
  t.field("zoomedInCulling", &Player_Controller::zoomedInCulling);
  t.field("scopePanel", &Player_Controller::scopePanel);
  t.field("noScopePanel", &Player_Controller::noScopePanel);
  t.field("zoomSlide", &Player_Controller::zoomSlide);
  t.field("muzzle", &Player_Controller::muzzle);
  t.field("scopingSpeed", &Player_Controller::scopingSpeed);
  t.field("zoomed", &Player_Controller::zoomed);
  t.field("scopeIn", &Player_Controller::scopeIn);
  t.field("scopeOut", &Player_Controller::scopeOut);
  t.field("delayForScope", &Player_Controller::delayForScope);
  t.field("ready", &Player_Controller::ready);
  t.field("sniperShoot", &Player_Controller::sniperShoot);
  t.field("sniperReload", &Player_Controller::sniperReload);
  t.field("gunSounds", &Player_Controller::gunSounds);
  t.field("zoomFiller", &Player_Controller::zoomFiller);
  t.operation("ShootButtonFunction", &Player_Controller::ShootButtonFunction);
  t.operation("ScopeInFunction", &Player_Controller::ScopeInFunction);
  t.operation("CloseScopeAuto", &Player_Controller::CloseScopeAuto);
})

float Player_Controller::zoomGaugeFill(float sliderValue, float current) {
  // Values between two bands, such as 24.5, match nothing, so the gauge holds its last step while
  // the slider crosses a gap.
  float fill = current;
  // The loop must run to the end: 5 first matches 4..9 and gives 0.8, then the last band replaces
  // that with 1.0.
  for (const GaugeBand& band : kGaugeBands)
    if (sliderValue >= band.lo && sliderValue <= band.hi) fill = band.fill;
  return fill;
}

void Player_Controller::start() {
  engine().app().vSyncCount = 0;
  engine().app().targetFrameRate = kTargetFrameRate;
  engine().time().timeScale = 1.0f;
  chaosNow = false;
  show(noScopePanel, true);
  scopeOut = false;
  delayForScope = kScopeDelay;
  zoomed = false;
  scopeIn = false;
  shootNow = false;
  ready = true;
  findScopePoint();
  detected = 0;
  // Seeding the angles and the remembered rotation from the rig as placed keeps the first aim()
  // from snapping the view to zero.
  const platform::Vec3 angles = transform().localEulerAngles();
  pitch_ = angles.x;
  yaw_ = angles.y;
  aimedRotation_ = transform().localRotation();
}

void Player_Controller::update() {
  updateZoomGauge();
  if (engine().input().keyDown("a")) startRoutine(ShootingDelayFunction());
  if (shootNow) startRoutine(ShootBoolFalse());
  // The search is repeated each frame until a point exists; until then scoping in does not move
  // the camera.
  if (!scopePoint) findScopePoint();
  if (detected == 2) startRoutine(DetectedCorutine());
  aim();
  idleWhenStill();
  // The order matters here: the camera step settles zoomed, and showScopeMode applies it in the
  // same frame. The slider is read last, so a change of the scope flags moves the camera from the
  // next frame on.
  moveScopeCamera();
  showScopeMode();
  followZoomSlider();
}

void Player_Controller::updateZoomGauge() {
  if (zoomSlide && zoomFiller) zoomFiller->setFillAmount(zoomGaugeFill(zoomSlide->value, zoomFiller->fillAmount));
}

void Player_Controller::aim() {
  // Someone else turned the rig (a scene script, the console): aim from there.
  if (!sameRotation(transform().localRotation(), aimedRotation_)) {
    const platform::Vec3 angles = transform().localEulerAngles();
    pitch_ = angles.x;
    yaw_ = angles.y;
  }
  platform::Input& input = engine().input();
  // The pad's axes are added as they come, without deltaTime. A positive vertical value lowers the
  // pitch, a positive horizontal one raises the yaw.
  pitch_ -= input.axis(kCamPad, "Vertical");
  yaw_ += input.axis(kCamPad, "Horizontal");
  transform().setLocalEulerAngles({pitch_, yaw_, 0.0f});
  // Read back after the engine's conversion from angles, so that next frame a difference means
  // something else turned the rig.
  aimedRotation_ = transform().localRotation();
}

void Player_Controller::idleWhenStill() {
  // Within this class only start() and this step set ready to true. While a shoot or reload clip
  // plays, the early return leaves it false, and fire presses are dropped.
  if (!sniperAnim || sniperAnim->isPlaying()) return;
  sniperAnim->play("idle");
  ready = true;
}

void Player_Controller::moveScopeCamera() {
  // Scaling by the frame time keeps the speed independent of the frame rate: speed 1 at 40 frames
  // per second moves the camera 0.025 units a frame.
  const float step = scopingSpeed * engine().time().deltaTime;
  platform::Transform* cam = Camera ? &Camera->transform() : nullptr;
  if (scopeIn && cam && scopePoint)
    cam->setPosition(platform::math::moveTowards(cam->position(), scopePoint->transform().position(), step));
  if (scopeOut) {
    if (cam && defaultPoint)
      cam->setPosition(platform::math::moveTowards(cam->position(), defaultPoint->transform().position(), step));
    // Refilled for as long as the scope is down, so that the next raise waits the full delay
    // again.
    delayForScope = kScopeDelay;
    zoomed = false;
  }
  if (scopeIn) {
    // The scope view waits for this countdown, not for the camera to arrive: 0.3 s is about 12
    // frames at 40 frames per second.
    if (delayForScope > 0.0f) delayForScope -= engine().time().deltaTime;
    if (delayForScope <= 0.0f) zoomed = true;
  }
}

void Player_Controller::showScopeMode() {
  // The panels are switched before the camera is tested, so they still follow the mode when no
  // camera is wired.
  show(scopePanel, zoomed);
  show(noScopePanel, !zoomed);
  if (!Camera) return;
  Camera->cullingMask = zoomed ? zoomedInCulling : zoomedOutCulling;
  // The slider value serves directly as degrees, so a smaller value magnifies more: 28 is a slight
  // zoom, 5 a strong one.
  Camera->fieldOfView = zoomed ? sliderValue() : kHipFieldOfView;
}

void Player_Controller::followZoomSlider() {
  if (!zoomSlide) return;
  // Between 28 and 29 neither branch runs and the flags stay as they are, so a slider resting near
  // the limit does not make the scope flicker. Outside that gap the slider overrides, every frame,
  // whatever the scope button or a routine set.
  const float v = zoomSlide->value;
  if (v <= kScopeUpAt) {
    scopeIn = true;
    scopeOut = false;
  } else if (v >= kScopeDownAt) {
    scopeIn = false;
    scopeOut = true;
  }
}

void Player_Controller::findScopePoint() {
  // A scene without the tagged point keeps the one it wired.
  if (platform::SceneObject* p = scene().findWithTag(kScopePointTag)) scopePoint = p;
}

void Player_Controller::playClip(const char* clip) {
  if (sniperAnim) sniperAnim->play(clip);
}

void Player_Controller::playSound(const platform::AudioClip& clip) {
  if (gunSounds && !clip.empty()) gunSounds->playOneShot(clip);
}

void Player_Controller::setSlider(float value) {
  if (zoomSlide) zoomSlide->setValue(value);
}

// Without a slider the zoomed view falls back to a field of view of 30.
float Player_Controller::sliderValue() const { return zoomSlide ? zoomSlide->value : kZoomedOut; }

void Player_Controller::ShootButtonFunction() { startRoutine(ShootingDelayFunction()); }

void Player_Controller::ScopeInFunction() {
  // The old state is saved before the toggle, so the two flags end up opposite. From rest, the
  // first press gives in and not out, the second out and not in.
  const bool wasIn = scopeIn;
  scopeIn = !scopeIn;
  scopeOut = wasIn;
}

void Player_Controller::CloseScopeAuto() {
  // The slider has to go out as well: left at 28 or below, it would make followZoomSlider raise
  // the scope again in the next frame.
  setSlider(kZoomedOut);
  scopeIn = false;
  scopeOut = true;
}

platform::Routine Player_Controller::ShootingDelayFunction() {
  // Readiness is tested after this wait, not at the press, so a tap in the last 0.2 s of a reload
  // can still fire.
  co_await platform::Wait(kFiringDelay);
  if (!ready) co_return;  // a shoot or reload animation still plays
  playSound(sniperShoot);
  shootNow = true;
  startRoutine(ChaosRoutine());
  startRoutine(MuzzleFlash());
  startRoutine(Shoot());
}

// The value of detected when the shot starts picks the course. With 0 the reload follows here
// after 1 s; with 1 it is left to DetectedCorutine, which waits for the hit to be reported as 2.
platform::Routine Player_Controller::Shoot() {
  if (detected == 0) {
    ready = false;
    playClip("shoot");
    startRoutine(CloseScope());
    co_await platform::Wait(kReloadAfterShot);
    playSound(sniperReload);
    playClip("reload");
    shootNow = false;
    if (detected != 1) co_return;
  }
  if (detected == 1) {
    // The bullet camera follows this shot; its hit brings the reload.
    ready = false;
    playClip("shoot");
    startRoutine(CloseScope());
    co_await platform::Wait(kReloadAfterShot);
  }
}

platform::Routine Player_Controller::MuzzleFlash() {
  show(muzzle, true);
  // At 40 frames per second the flash lasts about two frames.
  co_await platform::Wait(kFlashLength);
  show(muzzle, false);
}

platform::Routine Player_Controller::CloseScope() {
  setSlider(kZoomedOut);
  co_await platform::Wait(kScopeDropDelay);
  scopeIn = false;
  scopeOut = true;
}

// Each shot fired raises the alarm, whatever it strikes. A shot into nothing gets there sooner
// through the aiming ray, and setting the flag again while it is up changes nothing.
platform::Routine Player_Controller::ChaosRoutine() {
  co_await platform::Wait(kAlarmDelay);
  chaosNow = true;
}

platform::Routine Player_Controller::DetectedCorutine() {
  // The value is tested again inside the routine, so a second one started for the same hit ends
  // here instead of reloading twice.
  if (detected != 2) co_return;
  // Cleared at once, so one bullet hit brings one reload.
  detected = 0;
  co_await platform::Wait(kReloadAfterHit);
  playSound(sniperReload);
  playClip("reload");
  shootNow = false;
}

// Limits how long a request can stay open: if nothing has resolved the shot, it lapses half a
// second after the first frame step that sees it.
platform::Routine Player_Controller::ShootBoolFalse() {
  co_await platform::Wait(kShotRequestLife);
  shootNow = false;
}

}  // namespace game
