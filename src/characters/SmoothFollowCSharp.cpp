/*
 * Moves a camera after its target once per update: it finds a target if needed, eases heading and
 * height separately, then places the camera and aims it. The ground distance is not eased, so only
 * turning and climbing lag.
 */
#include "characters/SmoothFollowCSharp.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"

namespace game {

SNIPER_DEFINE_TYPE(SmoothFollowCSharp, "SmoothFollowCSharp", [](auto& t) {
  t.field("target", &SmoothFollowCSharp::target);
  t.field("distance", &SmoothFollowCSharp::distance);
  t.field("height", &SmoothFollowCSharp::height);
  t.field("heightDamping", &SmoothFollowCSharp::heightDamping);
  t.field("rotationDamping", &SmoothFollowCSharp::rotationDamping);
})

float SmoothFollowCSharp::lerpAngle(float a, float b, float t) {
  // From 350 to 10 the difference is -340, which becomes 20, so the full turn ends at 370 rather
  // than swinging back through 180.
  float delta = std::fmod(b - a, 360.0f);
  if (delta < 0.0f) delta += 360.0f;
  if (delta > 180.0f) delta -= 360.0f;
  return a + delta * platform::math::clamp01(t);
}

void SmoothFollowCSharp::findTarget() {
  const char* tag = object().name() == kFootballCameraName ? "ball" : "Player";
  target = scene().findWithTag(tag);
}

void SmoothFollowCSharp::update() {
  // A destroyed target counts as gone: look for the tagged one again.
  if (!target || target->destroyRequested()) findTarget();
  if (!target) return;
  const float dt = engine().time().deltaTime;
  const platform::Transform& followed = target->transform();
  const platform::Vec3 aim = followed.position();

  // The share grows with frame time: a damping of 3 over 0.02 s closes 6% of the gap.
  const float yaw = lerpAngle(transform().eulerAngles().y, followed.eulerAngles().y, rotationDamping * dt);
  const float y =
      platform::math::lerp(transform().position().y, aim.y + height, platform::math::clamp01(heightDamping * dt));

  const platform::Vec3 behind = platform::math::fromEuler(platform::Vec3(0.0f, yaw, 0.0f)) * platform::Vec3(0, 0, 1);
  platform::Vec3 at = aim - behind * distance;
  // The offset is level, so the eased height has to replace the target's own height here.
  at.y = y;
  transform().setPosition(at);
  // Has to follow setPosition, because the view direction depends on where the camera now stands.
  transform().lookAt(aim);
}

}  // namespace game
