#include "mission/HitMarker.h"

#include "mission/Raycasting.h"
#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"

namespace game {

SNIPER_DEFINE_TYPE(HitMarker, "HitMarker", [](auto& t) {
  t.field("bodyMark", &HitMarker::bodyMark);
  t.field("headMark", &HitMarker::headMark);
  t.field("headShotImage", &HitMarker::headShotImage);
})

void HitMarker::start() {
  left_ = 0.0f;
  counted_ = false;
  show();
}

void HitMarker::update() {
  // The ray counts the mission's targets before its first frame; a death
  // lowers the count by one.
  if (!counted_) {
    targetsLeft_ = Raycasting::numberOfTargets;
    counted_ = true;
  }
  if (Raycasting::numberOfTargets < targetsLeft_) {
    left_ = kShown;
    head_ = false;
  }
  targetsLeft_ = Raycasting::numberOfTargets;
  if (left_ > 0.0f) {
    // The head shot is known in the frame of the kill or the one after.
    head_ = head_ || Raycasting::headShot || (headShotImage && headShotImage->activeInHierarchy());
    left_ -= engine().time().deltaTime;
  }
  show();
}

void HitMarker::show() {
  if (bodyMark) bodyMark->setActive(showing() && !head_);
  if (headMark) headMark->setActive(showingHead());
}

}  // namespace game
