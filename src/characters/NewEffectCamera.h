// The impact camera's framing. Told where a bullet struck and which way it
// flew, it takes a place on the side the bullet came from, beside the
// victim and ahead of it, a little above, with the wound, the chest and the
// head in the middle third of the picture: of a few such places, turned ever
// further towards the shooter, it takes the first from which the framed
// point and the chest are in plain sight (no wall, prop or other body in
// between, drawn or colliding, and the camera inside none) and the place
// the body will land is seen too, else the clearest, pulled in short of
// what is in the way (with a wider view, so head and chest still fit), and
// never below the victim's feet.
// While the impact view lasts it keeps looking at the chest, of the ragdoll
// once one lies where the victim stood, so the fall is seen.
// Presentation only: when and whether the impact view shows is the bullet's
// (Action_Bullet). Depends on the engine core, physics rays and the drawn
// shapes (ShapeSightLine).
#pragma once

#include <memory>

#include "platform/math/Math.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace game {

class ShapeSightLine;

class NewEffectCamera : public platform::Component {
  SNIPER_COMPONENT(NewEffectCamera)
 public:
  static constexpr float kDistance = 2.8f;      // from the framed point, metres
  static constexpr float kChestHeight = 1.35f;  // above the feet
  static constexpr float kChestLow = 1.1f;      // the bottom of the chest, above the feet
  static constexpr float kCrown = 1.8f;         // the top of the head
  static constexpr float kMinAboveFeet = 0.5f;
  static constexpr float kClearance = 0.25f;    // kept from whatever the ray meets
  static constexpr float kFall = 0.9f;          // how far along the shot the body lands

  // Places the camera for a hit at `hitPoint` on the character whose feet
  // are at `feet`, the bullet flying along `shotDirection`.
  void frame(const platform::Vec3& hitPoint, const platform::Vec3& feet, const platform::Vec3& shotDirection);
  // Turns towards the framed point, following the ragdoll's chest.
  void follow();

  const platform::Vec3& framedPoint() const { return focus_; }
  const platform::Vec3& hitPoint() const { return hit_; }
  const platform::Vec3& feet() const { return feet_; }
  // Level, unit length: the way the bullet flew.
  const platform::Vec3& shotDirection() const { return along_; }
  bool framed() const { return framed_; }

 private:
  float clearDistance(const platform::Vec3& from, const platform::Vec3& dir) const;
  bool segmentClear(const platform::Vec3& from, const platform::Vec3& to) const;
  bool stillClear(const platform::Vec3& from, const platform::Vec3& to) const;
  bool sightClear(const ShapeSightLine& solids, const platform::Vec3& from, const platform::Vec3& to) const;
  bool ownBody(const platform::Vec3& point) const;
  platform::SceneObject* findRagdollChest() const;

  platform::Vec3 focus_{0.0f};
  platform::Vec3 feet_{0.0f};
  platform::Vec3 hit_{0.0f};
  platform::Vec3 along_{0.0f, 0.0f, 1.0f};
  float halfHeight_ = 1.0f;  // metres of the picture above and below the framed point
  platform::Vec3 offsetFromChest_{0.0f};  // the framed point relative to the chest
  bool framed_ = false;
  platform::SceneObject* chest_ = nullptr;
  std::shared_ptr<const ShapeSightLine> solids_;  // what stood still round the victim at the impact
};

}  // namespace game
