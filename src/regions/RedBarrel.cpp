/*
 * Watches its barrel's character and, once that is dead, runs the blast a single time. The blast
 * marks characters and civilians dead, switches off the wrecks and spawns the explosion where the
 * barrel stands.
 */
#include "regions/RedBarrel.h"

#include "characters/CharacterGenericHandler.h"
#include "characters/DoNotKillCafcs.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"

namespace game {

SNIPER_DEFINE_TYPE(RedBarrel, "RedBarrel", [](auto& t) {
  t.field("barrel", &RedBarrel::barrel);
  t.field("reach", &RedBarrel::reach);
  t.field("explosion", &RedBarrel::explosion);
  t.field("wrecks", &RedBarrel::wrecks);
})

namespace {
template <class T>
bool withinReach(const T& c, const platform::Vec3& at, float reach) {
  // Height counts here, and objects inactive in the scene are spared.
  return c.object().activeInHierarchy() && glm::length(c.transform().position() - at) <= reach;
}
}  // namespace

void RedBarrel::update() {
  if (!blown_ && barrel && barrel->dead) blowUp();
}

// A civilian in reach dies too, and that loses the level as a shot one would.
void RedBarrel::blowUp() {
  // Set first, since the barrel stays dead and update would otherwise blow it up each frame.
  blown_ = true;
  const platform::Vec3 at = barrel->transform().position();
  for (CharacterGenericHandler* c : scene().componentsOfType<CharacterGenericHandler>())
    if (c != barrel && !c->dead && withinReach(*c, at, reach)) c->dead = true;
  for (DoNotKillCafcs* c : scene().componentsOfType<DoNotKillCafcs>())
    if (!c->dead && withinReach(*c, at, reach)) c->dead = true;
  // Empty entries in the list are allowed.
  for (platform::SceneObject* o : wrecks)
    if (o) o->setActive(false);
  if (explosion) scene().instantiate(*explosion, at, barrel->transform().rotation());
}

}  // namespace game
