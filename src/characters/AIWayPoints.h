// The ordered way-points of one walking loop, held on a container object.
// Read by BezierMover; knows nothing of characters.
#pragma once

#include <vector>

#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class AIWayPoints : public platform::Component {
  SNIPER_COMPONENT(AIWayPoints)
 public:
  std::vector<platform::SceneObject*> waypoints;
  bool check = false;  // walk the loop the other way round

  void start() override;
};

}  // namespace game
