// A vehicle that waits and then leaves along its path: the train that pulls
// out, the helicopter that takes off. It sets off after its wait, or at once
// when a shot raises the alarm, and keeps a steady speed.
// Depends on the engine core, the path mover and the alarm flag.
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class BezierMover;

class Departure : public platform::Component {
  SNIPER_COMPONENT(Departure)
 public:
  BezierMover* mover = nullptr;
  float wait = 5.0f;
  float speed = 4.0f;
  bool leaveOnAlarm = true;

  void start() override;
  void update() override;
  bool underway() const { return underway_; }

 private:
  float waited_ = 0.0f;
  bool underway_ = false;
};

}  // namespace game
