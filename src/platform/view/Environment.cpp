/*
 * Registers the scene's sky, weather and scope settings by name and finds the one in force; the
 * component only holds values and computes nothing from them.
 */
#include "platform/view/Environment.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"

namespace platform {

SNIPER_DEFINE_TYPE(Environment, "Environment", [](auto& t) {
  t.field("horizon", &Environment::horizon);
  t.field("zenith", &Environment::zenith);
  t.field("fogDensity", &Environment::fogDensity);
  t.field("ambientSky", &Environment::ambientSky);
  t.field("ambientGround", &Environment::ambientGround);
  t.field("windowGlow", &Environment::windowGlow);
  t.field("rain", &Environment::rain);
  t.field("lampLight", &Environment::lampLight);
  t.field("scopeGain", &Environment::scopeGain);
  t.field("nightVision", &Environment::nightVision);
})

const Environment* Environment::current(const Scene& scene) {
  // Searched on each call, so switching environments needs no notice; the pointer is the scene's
  // and should not be kept.
  return scene.firstOfType<Environment>();
}

}  // namespace platform
