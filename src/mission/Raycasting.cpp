#include "mission/Raycasting.h"

namespace game {

bool Raycasting::shoot = false;
bool Raycasting::headShot = false;
bool Raycasting::bodyShot = false;
platform::Vec3 Raycasting::target{0.0f, 0.0f, 0.0f};
platform::SceneObject* Raycasting::targetparent = nullptr;
int Raycasting::numberOfTargets = 0;

namespace {
[[maybe_unused]] const bool shootReg = platform::registerStatic("Raycasting", "shoot", &Raycasting::shoot);
[[maybe_unused]] const bool headShotReg = platform::registerStatic("Raycasting", "headShot", &Raycasting::headShot);
[[maybe_unused]] const bool bodyShotReg = platform::registerStatic("Raycasting", "bodyShot", &Raycasting::bodyShot);
[[maybe_unused]] const bool targetReg = platform::registerStatic("Raycasting", "target", &Raycasting::target);
[[maybe_unused]] const bool targetparentReg =
    platform::registerStatic("Raycasting", "targetparent", &Raycasting::targetparent);
[[maybe_unused]] const bool numberOfTargetsReg =
    platform::registerStatic("Raycasting", "numberOfTargets", &Raycasting::numberOfTargets);
}  // namespace

SNIPER_DEFINE_TYPE(Raycasting, "Raycasting", [](auto&) {})

}  // namespace game
