/*
 * Finds the running scene's physics world, or one shared empty world without engine or scene.
 */
#include "platform/physics/Physics.h"

#include "platform/Engine.h"
#include "platform/scene/Scene.h"

namespace platform {

PhysicsWorld& Physics::world() {
  static PhysicsWorld none;
  Engine* e = Engine::current();
  Scene* s = e ? e->scene() : nullptr;
  return s ? s->physics() : none;
}

}  // namespace platform
