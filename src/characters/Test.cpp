/*
 * Adds the pad's axes to the object's pitch and yaw and writes roll as zero, so tilt cannot build
 * up.
 */
#include "characters/Test.h"

#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"

namespace game {

SNIPER_DEFINE_TYPE(Test, "Test", [](auto&) {})

void Test::update() {
  platform::Input& in = engine().input();
  const platform::Vec3 e = transform().eulerAngles();
  transform().setEulerAngles({e.x - in.axis("cam", "Vertical"), e.y + in.axis("cam", "Horizontal"), 0.0f});
}

}  // namespace game
