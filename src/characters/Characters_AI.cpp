#include "characters/Characters_AI.h"

#include "platform/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/reflect/TypeBuilder.h"

namespace game {

SNIPER_DEFINE_TYPE(Characters_AI, "Characters_AI", [](auto& t) {
  t.field("wanderRadius", &Characters_AI::wanderRadius);
  t.field("wanderTimer", &Characters_AI::wanderTimer);
  t.field("agent", &Characters_AI::agent);
  t.field("timer", &Characters_AI::timer);
})

platform::Random& Characters_AI::random() {
  platform::Random* shared = engine().services().random;
  return shared ? *shared : fallbackRandom_;
}

// The timer starts full, so the first destination is chosen on the next frame.
void Characters_AI::onEnable() {
  wanderTimer = static_cast<float>(random().range(kShortestWait, kLongestWaitEnd));
  agent = object().getComponent<platform::NavAgent>();
  timer = wanderTimer;
}

void Characters_AI::update() {
  timer += engine().time().deltaTime;
  if (timer < wanderTimer) return;
  platform::Vec3 destination;
  // No ground near the drawn point: the agent keeps the way it was going.
  if (RandomNavSphere(transform().position(), wanderRadius, destination) && agent) agent->setDestination(destination);
  timer = 0.0f;
}

// Drawn by rejection from the enclosing cube, so every point of the ball is
// equally likely and a seeded run draws the same points everywhere.
platform::Vec3 Characters_AI::randomInsideUnitBall() {
  platform::Random& r = random();
  for (;;) {
    // One draw a statement: the order of a call's arguments is the compiler's choice.
    const float x = r.range(-1.0f, 1.0f);
    const float y = r.range(-1.0f, 1.0f);
    const float z = r.range(-1.0f, 1.0f);
    const platform::Vec3 p(x, y, z);
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

bool Characters_AI::RandomNavSphere(const platform::Vec3& origin, float distance, platform::Vec3& out) {
  const platform::Vec3 around = origin + randomInsideUnitBall() * distance;
  return platform::NavMesh::samplePosition(around, distance, out);
}

}  // namespace game
