// The impact camera's framing. Told where a bullet struck and which way it
// flew, it takes a place to the side of the victim, a little ahead of the
// shot and above it, with the head and chest in the middle of the picture:
// of a few such places it takes the first from which a short ray back to the
// hit shows nothing in between (no wall, no other body), else the clearest,
// pulled in short of what is in the way, and never below the victim's feet.
// While the impact view lasts it keeps looking at the chest, of the ragdoll
// once one lies where the victim stood, so the fall is seen.
// Presentation only: when and whether the impact view shows is the bullet's
// (Action_Bullet). Depends on the engine core and physics rays only.
#pragma once

#include "platform/math/Math.h"
#include "platform/reflect/TypeInfo.h"

namespace game {

class NewEffectCamera : public platform::Component {
  SNIPER_COMPONENT(NewEffectCamera)
 public:
  static constexpr float kDistance = 2.6f;      // from the framed point, metres
  static constexpr float kChestHeight = 1.35f;  // above the feet
  static constexpr float kMinAboveFeet = 0.5f;
  static constexpr float kClearance = 0.25f;    // kept from whatever the ray meets

  // Places the camera for a hit at `hitPoint` on the character whose feet
  // are at `feet`, the bullet flying along `shotDirection`.
  void frame(const platform::Vec3& hitPoint, const platform::Vec3& feet, const platform::Vec3& shotDirection);
  // Turns towards the framed point, following the ragdoll's chest.
  void follow();

  const platform::Vec3& framedPoint() const { return focus_; }

 private:
  float clearDistance(const platform::Vec3& from, const platform::Vec3& dir) const;
  platform::SceneObject* findRagdollChest() const;

  platform::Vec3 focus_{0.0f};
  platform::Vec3 feet_{0.0f};
  platform::Vec3 offsetFromChest_{0.0f};  // the framed point relative to the chest
  bool framed_ = false;
  platform::SceneObject* chest_ = nullptr;
};

}  // namespace game
