/*
 * Waits each frame for the wires' character to be dead, then moves the load down itself, step by
 * step, until it reaches the ground height. Landing happens once: landed_ stops further updates.
 */
#include "regions/CraneLoad.h"

#include <algorithm>

#include "characters/CharacterGenericHandler.h"
#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"

namespace game {

SNIPER_DEFINE_TYPE(CraneLoad, "CraneLoad", [](auto& t) {
  t.field("wires", &CraneLoad::wires);
  t.field("load", &CraneLoad::load);
  t.field("ground", &CraneLoad::ground);
  t.field("reach", &CraneLoad::reach);
  t.field("dust", &CraneLoad::dust);
})

void CraneLoad::update() {
  if (landed_ || !wires || !wires->dead || !load) return;
  fall();
}

void CraneLoad::fall() {
  const float dt = engine().time().deltaTime;
  speed_ += kGravity * dt;
  platform::Vec3 p = load->transform().position();
  // Clamped, so a long frame can't carry the load below ground and the landing test meets the
  // exact height.
  p.y = std::max(ground, p.y - speed_ * dt);
  load->transform().setPosition(p);
  if (p.y <= ground) land();
}

// Reach is counted along the ground: the load lands on heads and feet alike.
void CraneLoad::land() {
  landed_ = true;
  const platform::Vec3 at = load->transform().position();
  for (CharacterGenericHandler* c : scene().componentsOfType<CharacterGenericHandler>()) {
    // The wires' own character is skipped, as are those already dead.
    if (c == wires || c->dead) continue;
    platform::Vec3 d = c->transform().position() - at;
    d.y = 0.0f;
    if (glm::length(d) <= reach) c->dead = true;
  }
  if (dust) scene().instantiate(*dust, at, load->transform().rotation());
}

}  // namespace game
