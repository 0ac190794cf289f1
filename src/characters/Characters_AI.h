// Lets a scene figure with a navigation agent wander: every few seconds it
// walks to a random point of the ground near where it stands. Not driven by
// any mission rule.
// Depends on the engine core, the navigation folder and the random service;
// knows no other game class.
#pragma once

#include "platform/clock/Random.h"
#include "platform/math/Math.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class NavAgent;
}

namespace game {

class Characters_AI : public platform::Component {
  SNIPER_COMPONENT(Characters_AI)
 public:
  static constexpr int kShortestWait = 5;    // seconds, inclusive
  static constexpr int kLongestWaitEnd = 10; // seconds, exclusive

  float wanderRadius = 0.0f;
  float wanderTimer = 0.0f;  // drawn anew at every enable

  // A random point of the ball of `distance` around origin, pulled onto the
  // nearest navigation surface within `distance` of it; false when no
  // surface lies that close.
  bool RandomNavSphere(const platform::Vec3& origin, float distance, platform::Vec3& out);

  void onEnable() override;
  void update() override;

 private:
  platform::Random& random();
  platform::Vec3 randomInsideUnitBall();

  platform::NavAgent* agent = nullptr;
  float timer = 0.0f;
  platform::Random fallbackRandom_;
};

}  // namespace game
