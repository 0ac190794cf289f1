/*
 * Turns loading spinners by a fixed angle per call, through one static function that the
 * component's own frame step also uses.
 */
#include "frontend/RotateLoading.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Spinner.h"

namespace game {

SNIPER_DEFINE_TYPE(RotateLoading, "RotateLoading", [](auto&) {})

void RotateLoading::spin(platform::SceneObject* object, float degrees) { platform::Spinner::turn(object, degrees); }

void RotateLoading::update() { spin(&object(), kStepDegrees); }

}  // namespace game
