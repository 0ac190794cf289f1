// Turns the mission's rifle rig so the aiming ray runs through a person's or
// a prop's collider: the console's `aim` and tests use it, so they name what
// to aim at rather than the angles from one vantage. Depends on the scene
// core, the colliders and the aiming ray's component; never on the renderer.
#pragma once

#include <optional>
#include <string>

#include "platform/math/Math.h"

namespace platform {
class Collider;
class Scene;
class SceneObject;
}  // namespace platform

namespace app::aim {

enum class Part { Any, Body, Head };

// The collider of `owner` (itself or an active descendant) that stands for
// the part: for Body one tagged "body", else a civilian's "pedestrian" box;
// for Head one tagged "head", else a civilian's "pedestrian" sphere. Any
// takes a body, else a head, else a collider on `owner` itself (a barrel).
platform::Collider* colliderOf(platform::SceneObject& owner, Part part);
// The world centre of the collider's shape.
platform::Vec3 centreOf(const platform::Collider& collider);

struct RigTurn {
  bool ok = false;
  std::string error;           // why the rig could not be turned
  platform::Vec3 point{0.0f};  // where the line of fire now runs through
};

// Turns the rig tagged "Player" until the aiming ray's forward line passes
// through the part's collider centre (within 0.01 degrees).
RigTurn turnRigOnto(platform::Scene& scene, platform::SceneObject& owner, Part part);

}  // namespace app::aim
