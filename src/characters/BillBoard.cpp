/*
 * Copies the tagged main camera's rotation onto its own object on each update, and keeps the last
 * rotation when none is found.
 */
#include "characters/BillBoard.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"

namespace game {

SNIPER_DEFINE_TYPE(BillBoard, "BillBoard", [](auto&) {})

void BillBoard::update() {
  if (const platform::SceneObject* cam = scene().findWithTag("MainCamera"))
    transform().setRotation(cam->transform().rotation());
}

}  // namespace game
