#include "characters/TutorialScript.h"

#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/store/ProfileStore.h"

namespace game {

int TutorialScript::aimed = 0;

namespace {
[[maybe_unused]] const bool aimedReg = platform::registerStatic("TutorialScript", "aimed", &TutorialScript::aimed);

constexpr float kZoomHintDelay = 0.25f;
constexpr float kAimHintDelay = 1.0f;

void show(platform::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}
bool shown(const platform::SceneObject* o) { return o && o->activeSelf(); }
}  // namespace

SNIPER_DEFINE_TYPE(TutorialScript, "TutorialScript", [](auto& t) {
  t.field("tutorial", &TutorialScript::tutorial);
  t.field("draggingUi", &TutorialScript::draggingUi);
  t.field("zoomUi", &TutorialScript::zoomUi);
  t.field("AimUi", &TutorialScript::AimUi);
  t.field("shootUi", &TutorialScript::shootUi);
  t.field("fuck", &TutorialScript::fuck);
  t.operation("DraggingStop", &TutorialScript::DraggingStop);
  t.operation("ZoomingStop", &TutorialScript::ZoomingStop);
  t.operation("ShootingStop", &TutorialScript::ShootingStop);
})

bool TutorialScript::inTutorialMission() const {
  const platform::ProfileStore* profile = engine().services().profile;
  return profile && profile->getInt("currentmission") == kTutorialMission;
}

// The scene itself opens on the drag hint; only the root is switched on here.
void TutorialScript::start() {
  // Both the latch and the static are reset, since aimed outlives the scene and could still hold a
  // 3 from an earlier mission.
  fuck = false;
  show(tutorial, true);
  aimed = 0;
}

void TutorialScript::update() {
  // The keyboard's A (and a pad's trigger) fires as the FIRE button does, so
  // it ends the lesson as that button's press does; else the last hint would
  // stay up through the bullet camera's impact and the mission's end.
  if (engine().input().keyDown(kFireKey)) ShootingStop();
  if (aimed == kTargetUnderCrosshair && shown(AimUi) && !fuck) {
    startRoutine(StoppingAim());
    fuck = true;
  }
}

void TutorialScript::DraggingStop() {
  if (!inTutorialMission()) return;
  show(draggingUi, false);
  show(zoomUi, true);
}

void TutorialScript::ZoomingStop() {
  // Zooming before the drag step is done, or after the zoom hint has gone, must not bring up the
  // aim hint.
  if (!inTutorialMission() || !shown(zoomUi)) return;
  startRoutine(StoppingZoom());
}

// Closes the whole tutorial whichever hint is up: a shot ends the lesson.
void TutorialScript::ShootingStop() {
  if (!inTutorialMission()) return;
  show(shootUi, false);
  show(tutorial, false);
}

platform::Routine TutorialScript::StoppingZoom() {
  if (!inTutorialMission()) co_return;
  co_await platform::Wait(kZoomHintDelay);
  show(zoomUi, false);
  show(AimUi, true);
  // Overwrites a 3 reported during an earlier step, so the aim step waits for a fresh report.
  aimed = kZoomStepDone;
}

platform::Routine TutorialScript::StoppingAim() {
  if (!inTutorialMission()) co_return;
  co_await platform::Wait(kAimHintDelay);
  show(AimUi, false);
  show(shootUi, true);
}

}  // namespace game
