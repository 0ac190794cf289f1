/*
 * Keeps the state of one current clip and, during a cross-fade, of one outgoing clip, and moves
 * both on by the frame's delta time. Starting a clip goes through crossFade, with a fade of 0 for
 * a plain play, and update later ends the fade and any clip that does not loop. Clips are held by
 * name and looked up on each use, so the list may change while one plays. An empty previous_ means
 * that no fade is running.
 */
#include "platform/anim/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"

namespace platform {

SNIPER_DEFINE_TYPE(AnimationPlayer, "Animation", [](auto& t) {
  t.field("clips", &AnimationPlayer::clips);
  t.field("playAutomatically", &AnimationPlayer::playAutomatically);
  // Read-outs for the console; writing them is harmless.
  t.field("current", &AnimationPlayer::current_);
  t.field("playing", &AnimationPlayer::playing_);
  t.field("misses", &AnimationPlayer::misses_);
  t.operation("Play", &AnimationPlayer::playOperation);
  t.operation("CrossFade", &AnimationPlayer::crossFadeOperation);
  t.operation("Stop", &AnimationPlayer::stop);
})

const AnimationClipInfo* AnimationPlayer::clip(std::string_view name) const {
  for (const AnimationClipInfo& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

void AnimationPlayer::play(std::string_view name) { crossFade(name, 0.0f); }

void AnimationPlayer::crossFade(std::string_view name, float fade) {
  const AnimationClipInfo* next = clip(name);
  if (!next) {
    ++misses_;
    return;
  }
  // Asking again for the clip that is playing does not restart it, so callers may repeat the
  // request every frame. A clip that has ended does start again.
  if (playing_ && current_ == name) return;
  const bool fadeFromCurrent = playing_ && fade > 0.0f;
  previous_ = fadeFromCurrent ? current_ : std::string();
  previousTime_ = fadeFromCurrent ? time_ : 0.0f;
  fadeLength_ = fadeFromCurrent ? fade : 0.0f;
  fadeTime_ = 0.0f;
  begin(*next);
}

void AnimationPlayer::begin(const AnimationClipInfo& c) {
  current_ = c.name;
  time_ = 0.0f;
  playing_ = true;
  remember(c.name);
}

void AnimationPlayer::remember(const std::string& name) {
  // The oldest name goes first, which keeps the history within kHistoryLength.
  if (history_.size() == kHistoryLength) history_.erase(history_.begin());
  history_.push_back(name);
}

void AnimationPlayer::stop() {
  playing_ = false;
  time_ = 0.0f;
  previous_.clear();
  fadeLength_ = fadeTime_ = 0.0f;
}

bool AnimationPlayer::isPlaying(std::string_view name) const {
  if (playing_ && current_ == name) return true;
  return !previous_.empty() && previous_ == name;
}

float AnimationPlayer::normalizedTime() const {
  const AnimationClipInfo* c = clip(current_);
  // With no usable length there is nothing to divide by, so a clip that is no longer playing reads
  // as finished, 1, and otherwise the answer is 0.
  if (!c || c->length <= 0.0f) return playing_ || current_.empty() ? 0.0f : 1.0f;
  return std::clamp(time_ / c->length, 0.0f, 1.0f);
}

float AnimationPlayer::weight() const {
  if (previous_.empty() || fadeLength_ <= 0.0f) return 1.0f;
  // The share of the incoming clip: 0.2 s into a 0.5 s fade gives 0.4, which leaves 0.6 for the
  // outgoing one.
  return std::clamp(fadeTime_ / fadeLength_, 0.0f, 1.0f);
}

float AnimationPlayer::advance(const AnimationClipInfo& c, float time, float delta, bool& ended) {
  ended = false;
  time += delta;
  // Wrapping keeps the overshoot: a 1 s loop at 0.95 moved on by 0.1 lands at 0.05. A loop of
  // length 0 stays at 0, as fmod by zero would give NaN.
  if (c.loop) return c.length > 0.0f ? std::fmod(time, c.length) : 0.0f;
  if (time >= c.length) {
    ended = true;
    return c.length;
  }
  return time;
}

void AnimationPlayer::onEnable() {
  if (!playing_ && !playAutomatically.empty()) play(playAutomatically);
}

void AnimationPlayer::update() {
  const float delta = engine().time().deltaTime;
  if (!previous_.empty()) {
    fadeTime_ += delta;
    bool ended = false;
    if (const AnimationClipInfo* p = clip(previous_)) previousTime_ = advance(*p, previousTime_, delta, ended);
    // An outgoing clip that plays once can run out before the fade does; the fade then ends early
    // and weight() goes straight to 1.
    if (fadeTime_ >= fadeLength_ || ended) previous_.clear();
  }
  if (!playing_) return;
  const AnimationClipInfo* c = clip(current_);
  if (!c) {  // the clip list was edited under a playing clip
    playing_ = false;
    return;
  }
  bool ended = false;
  time_ = advance(*c, time_, delta, ended);
  if (ended) playing_ = false;
}

}  // namespace platform
