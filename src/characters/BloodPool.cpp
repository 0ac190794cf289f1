/*
 * Scales its object from a small patch up to the scale it first had, along a curve of its age that
 * restarts at each enable.
 */
#include "characters/BloodPool.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"

namespace game {

SNIPER_DEFINE_TYPE(BloodPool, "BloodPool", [](auto& t) {
  t.field("spreadTime", &BloodPool::spreadTime);
  t.field("startSize", &BloodPool::startSize);
})

float BloodPool::sizeAt(float age) const {
  const float t = spreadTime > 0.0f ? std::clamp(age / spreadTime, 0.0f, 1.0f) : 1.0f;
  // Fast at first, slowing as it soaks out.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);
  // At 1.5 of 3 seconds t is 0.5 and eased 0.75, so the share is 0.15 + 0.85 * 0.75 = 0.7875.
  return startSize + (1.0f - startSize) * eased;
}

void BloodPool::onEnable() {
  // Only the first enable measures; by a later one the scale may already be a shrunken one.
  if (!measured_) {
    full_ = transform().localScale();
    measured_ = true;
  }
  age_ = 0.0f;
  const float s = sizeAt(0.0f);
  transform().setLocalScale(full_ * s);
}

void BloodPool::update() {
  if (age_ >= spreadTime) return;
  age_ += engine().time().deltaTime;
  const float s = sizeAt(age_);
  transform().setLocalScale(full_ * s);
}

}  // namespace game
