/*
 * Works out the return-fire display afresh each frame from the controller's health and hit
 * overlay, keeping nothing in between. The edge and the number are set first; a shooter is looked
 * for only while a hit shows, and its bearing then turns the pointer. The two static functions are
 * plain arithmetic on their arguments.
 */
#include "mission/UnderFireDisplay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/CharacterGenericHandler.h"
#include "mission/General.h"
#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

SNIPER_DEFINE_TYPE(UnderFireDisplay, "UnderFireDisplay", [](auto& t) {
  t.field("general", &UnderFireDisplay::general);
  t.field("edge", &UnderFireDisplay::edge);
  t.field("pointer", &UnderFireDisplay::pointer);
  t.field("healthText", &UnderFireDisplay::healthText);
  t.field("view", &UnderFireDisplay::view);
})

float UnderFireDisplay::edgeAlpha(float health, bool hitShowing) {
  // Health 60 gives lost 0.4 and an alpha of 0.25 + 0.28 = 0.53, or 0.68 with a hit showing. At
  // health 0 a hit would make 1.10, hence the second clamp.
  const float lost = std::clamp((100.0f - health) / 100.0f, 0.0f, 1.0f);
  // Faint after the first hit, deep near the end.
  const float wounds = lost <= 0.0f ? 0.0f : 0.25f + 0.7f * lost;
  return std::clamp(wounds + (hitShowing ? 0.15f : 0.0f), 0.0f, 1.0f);
}

float UnderFireDisplay::pointerAngle(const platform::Vec3& right, const platform::Vec3& forward,
                                     const platform::Vec3& toShooter) {
  // How far round to the right of the view the shooter stands, on the
  // ground plane; the pointer turns clockwise (a negative angle) for that.
  const float across = glm::dot(toShooter, right), ahead = glm::dot(toShooter, forward);
  // A shooter straight to the right has ahead 0 and gives -90; one straight to the left gives 90.
  // Only the ratio counts, so toShooter needs no normalizing.
  return -glm::degrees(std::atan2(across, ahead));
}

platform::SceneObject* UnderFireDisplay::nearestShooter() const {
  if (!view) return nullptr;
  const platform::Vec3 from = view->transform().position();
  platform::SceneObject* nearest = nullptr;
  float best = 1e30f;
  for (CharacterGenericHandler* c : scene().componentsOfType<CharacterGenericHandler>()) {
    if (c->dead || c->releventState != "shoot") continue;
    const float d = glm::length(c->object().transform().position() - from);
    if (d < best) {
      best = d;
      nearest = &c->object();
    }
  }
  return nearest;
}

void UnderFireDisplay::update() {
  if (!general) return;
  const bool hit = general->alarm.bloodUi && general->alarm.bloodUi->activeInHierarchy();
  if (edge) edge->color.a = edgeAlpha(general->alarm.health, hit);
  if (healthText) healthText->text = std::to_string(std::max(0, int(std::lround(general->alarm.health))));
  if (!pointer) return;
  platform::SceneObject* shooter = hit ? nearestShooter() : nullptr;
  pointer->setActive(shooter != nullptr);
  // nearestShooter returns null without a view, so past this line view can be used unchecked.
  if (!shooter) return;
  const platform::Transform& eye = view->transform();
  // Height is dropped so that a shooter above or below the eye is judged by bearing alone.
  auto level = [](platform::Vec3 v) { return platform::Vec3(v.x, 0.0f, v.z); };
  const platform::Vec3 to = shooter->transform().position() - eye.position();
  pointer->transform().setLocalEulerAngles({0.0f, 0.0f, pointerAngle(level(eye.right()), level(eye.forward()), level(to))});
}

}  // namespace game
