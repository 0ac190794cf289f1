#include "mission/Action_Bullet.h"

namespace game {

bool Action_Bullet::trueHit = false;
platform::SceneObject* Action_Bullet::hitObject = nullptr;

namespace {
[[maybe_unused]] const bool trueHitReg = platform::registerStatic("Action_Bullet", "trueHit", &Action_Bullet::trueHit);
[[maybe_unused]] const bool hitObjectReg =
    platform::registerStatic("Action_Bullet", "hitObject", &Action_Bullet::hitObject);
}  // namespace

SNIPER_DEFINE_TYPE(Action_Bullet, "Action_Bullet", [](auto&) {})

}  // namespace game
