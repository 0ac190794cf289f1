/*
 * On the space key, puts the template at the object's position and rotation, then destroys the
 * object, whether or not a template is wired.
 */
#include "characters/testingAnimation.h"

#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"

namespace game {

SNIPER_DEFINE_TYPE(testingAnimation, "testingAnimation",
                   [](auto& t) { t.field("refeenceRagdoll", &testingAnimation::refeenceRagdoll); })

void testingAnimation::update() {
  if (!engine().input().keyDown("space")) return;
  if (refeenceRagdoll)
    scene().instantiate(*refeenceRagdoll, transform().position(), transform().rotation());
  object().destroy();
}

}  // namespace game
