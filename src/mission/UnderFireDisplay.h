// How the return fire shows on the mission display: a red edge round the
// screen that deepens as the player's health drops and flares while the
// controller's blood overlay is up after a hit, a wedge at the edge of the
// view turned towards the nearest enemy that is shooting, shown with each
// hit, and the health as a number beside the health bar. It only reads the
// controller's health and blood overlay and the characters' states; the
// damage itself is the controller's (General).
// Depends on the engine core, the 2D widgets, General and
// CharacterGenericHandler.
#pragma once

#include "platform/math/Math.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

class General;

class UnderFireDisplay : public platform::Component {
  SNIPER_COMPONENT(UnderFireDisplay)
 public:
  General* general = nullptr;
  platform::Image* edge = nullptr;         // the red edge, always shown, its alpha set here
  platform::SceneObject* pointer = nullptr;  // turned about its pivot towards the shooter
  platform::Text* healthText = nullptr;
  platform::SceneObject* view = nullptr;   // whose forward the player looks along

  // The edge's alpha for a health and whether a hit is showing.
  static float edgeAlpha(float health, bool hitShowing);
  // Degrees to turn the pointer (counter-clockwise on screen, 0 straight
  // up) for a shooter along `toShooter` from a view with these axes.
  static float pointerAngle(const platform::Vec3& right, const platform::Vec3& forward,
                            const platform::Vec3& toShooter);

  void update() override;

 private:
  platform::SceneObject* nearestShooter() const;
};

}  // namespace game
