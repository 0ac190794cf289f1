/*
 * Copies this object's position and rotation onto the tagged rig on each enable; with no such rig
 * nothing moves and placeRig returns false.
 */
#include "mission/Vantage.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace game {

SNIPER_DEFINE_TYPE(Vantage, "Vantage", [](auto&) {})

void Vantage::onEnable() { placeRig(); }

bool Vantage::placeRig() {
  platform::SceneObject* rig = scene().findWithTag(kRigTag);
  if (!rig) return false;
  rig->transform().setPosition(transform().position());
  rig->transform().setRotation(transform().rotation());
  return true;
}

}  // namespace game
