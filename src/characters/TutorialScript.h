// The first mission's tutorial: four hint panels shown one after another
// (drag to aim, zoom, put the crosshair on the target, shoot) as the player
// takes each step. The controls call the three "Stop" operations (the fire
// key ends the lesson too); the aiming ray reports a target under the
// crosshair through `aimed`. Every step but the opening only acts in
// mission 1.
// Depends on the engine core and the profile store; knows no other game class.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class TutorialScript : public platform::Component {
  SNIPER_COMPONENT(TutorialScript)
 public:
  static constexpr int kTutorialMission = 1;
  static constexpr int kZoomStepDone = 1;
  static constexpr int kTargetUnderCrosshair = 3;
  static constexpr const char* kFireKey = "a";

  platform::SceneObject* tutorial = nullptr;
  platform::SceneObject* draggingUi = nullptr;
  platform::SceneObject* zoomUi = nullptr;
  platform::SceneObject* AimUi = nullptr;
  platform::SceneObject* shootUi = nullptr;

  // Tutorial progress: 3 while a body or head is under the crosshair, 1
  // after the zoom step.
  static int aimed;

  void DraggingStop();
  void ZoomingStop();
  void ShootingStop();

  void start() override;
  void update() override;

 private:
  platform::Routine StoppingZoom();
  platform::Routine StoppingAim();
  bool inTutorialMission() const;

  bool fuck = false;  // the aim step has been taken
};

}  // namespace game
