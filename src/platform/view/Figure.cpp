#include "platform/view/Figure.h"

#include "platform/anim/AnimationPlayer.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/view/Shape.h"

namespace platform {

SNIPER_DEFINE_TYPE(Figure, "Figure", [](auto& t) {
  t.field("skinColor", &Figure::skinColor);
  t.field("shirtColor", &Figure::shirtColor);
  t.field("trouserColor", &Figure::trouserColor);
  t.field("hairColor", &Figure::hairColor);
  t.field("height", &Figure::height);
  t.field("armed", &Figure::armed);
  t.field("gunKind", &Figure::gunKind);
  t.field("body", &Figure::body);
  t.field("build", &Figure::build);
  t.field("hair", &Figure::hair);
  t.field("headwear", &Figure::headwear);
  t.field("carrying", &Figure::carrying);
  t.field("outfit", &Figure::outfit);
  t.field("vest", &Figure::vest);
  t.field("zombie", &Figure::zombie);
  t.field("marked", &Figure::marked);
  t.field("lookName", &Figure::lookName);
  t.field("standIn", &Figure::standIn);
})

const char* const Figure::kStandInPaths[kStandInBodies] = {
    "Pelvis",          "Pelvis/Chest",        "Pelvis/Chest/Head",  "Pelvis/Chest/ArmL",  "Pelvis/Chest/ArmR",
    "Pelvis/ThighL",   "Pelvis/ThighR",       "Pelvis/ThighL/ShinL", "Pelvis/ThighR/ShinR"};

const Vec4 Figure::kSkinTones[kSkinToneCount] = {
    {0.96f, 0.8f, 0.69f, 1}, {0.89f, 0.72f, 0.58f, 1}, {0.8f, 0.6f, 0.45f, 1}, {0.7f, 0.51f, 0.35f, 1},
    {0.55f, 0.37f, 0.24f, 1}, {0.4f, 0.26f, 0.17f, 1},  {0.3f, 0.2f, 0.14f, 1}};

void Figure::awake() {
  if (!standIn) return;
  // The figure this one replaces is still standing where it was put.
  constexpr float kReach = 0.75f;
  const Vec3 here = transform().position();
  const Figure* fallen = nullptr;
  // Starting from the reach makes the limit and the search one test: of figures 0.5 and 0.3 away
  // the second wins, and one exactly 0.75 away is left out.
  float nearest = kReach;
  for (const Figure* f : scene().componentsOfType<Figure>()) {
    if (f == this || f->standIn) continue;
    const float d = glm::length(f->transform().position() - here);
    if (d < nearest) nearest = d, fallen = f;
  }
  if (!fallen) {
    setEnabled(false);
    return;
  }
  takeLookOf(*fallen);
  for (const char* path : kStandInPaths)
    if (SceneObject* part = object().find(path))
      if (Shape* shape = part->getComponent<Shape>()) shape->setEnabled(false);
}

void Figure::takeLookOf(const Figure& fallen) {
  skinColor = fallen.skinColor;
  shirtColor = fallen.shirtColor;
  trouserColor = fallen.trouserColor;
  hairColor = fallen.hairColor;
  height = fallen.height;
  body = fallen.body;
  build = fallen.build;
  hair = fallen.hair;
  headwear = fallen.headwear;
  carrying = fallen.carrying == "phone" ? "none" : fallen.carrying;  // the phone is dropped
  outfit = fallen.outfit;
  vest = fallen.vest;
  zombie = fallen.zombie;
  // Choices left open depend on the name, so the fallen object's name is carried over when it had
  // no lookName; otherwise the ragdoll's own name could pick another skin or hair.
  lookName = fallen.lookName.empty() ? fallen.object().name() : fallen.lookName;
  armed = false;
  gunKind.clear();
  marked = false;
}

const AnimationPlayer* Figure::animation() const { return object().getComponent<AnimationPlayer>(); }

}  // namespace platform
