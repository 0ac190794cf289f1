/*
 * Reverses the list in place once at start when check is set, so later readers just follow the
 * stored order.
 */
#include "characters/AIWayPoints.h"

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"

namespace game {

SNIPER_DEFINE_TYPE(AIWayPoints, "AIWayPoints", [](auto& t) {
  t.field("waypoints", &AIWayPoints::waypoints);
  t.field("check", &AIWayPoints::check);
})

void AIWayPoints::start() {
  if (check) std::reverse(waypoints.begin(), waypoints.end());
}

}  // namespace game
