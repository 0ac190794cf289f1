// A component that can tell the failure screen how the player was beaten
// when the usual rules do not say: a region level's zombie clawing at the
// rifle, or one that reached the people it walked at. The failure screen
// asks every active one in the scene, so the mission's screens need not know
// the region levels' components (they implement this). Depends on the
// engine core only.
#pragma once

#include "platform/scene/Component.h"

namespace game {

class FailureWitness : public platform::Component {
 public:
  // Within this of its destination a walker has reached its people.
  static constexpr float kArrivedWithin = 3.0f;

  // It is at the rifle, alive, and does harm.
  virtual bool strikesThePlayer() const = 0;
  // It is alive and within kArrivedWithin of the people it walked at.
  virtual bool reachedItsPeople() const = 0;
};

}  // namespace game
