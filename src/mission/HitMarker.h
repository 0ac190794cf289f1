// A short mark round the point of aim for every kill: the body mark, or the
// head mark when the kill was a head shot (the aiming ray's head-shot flag,
// or the mission controller's head-shot picture showing). It watches the
// number of targets left fall; it decides nothing.
// Depends on the engine core and the aiming ray's shared fields (Raycasting).
#pragma once

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class HitMarker : public platform::Component {
  SNIPER_COMPONENT(HitMarker)
 public:
  static constexpr float kShown = 0.45f;  // seconds of game time

  platform::SceneObject* bodyMark = nullptr;
  platform::SceneObject* headMark = nullptr;
  platform::SceneObject* headShotImage = nullptr;  // the controller's "HEAD SHOT"

  void start() override;
  void update() override;

  bool showing() const { return left_ > 0.0f; }
  bool showingHead() const { return showing() && head_; }

 private:
  void show();

  int targetsLeft_ = 0;
  bool counted_ = false;
  float left_ = 0.0f;
  bool head_ = false;
};

}  // namespace game
