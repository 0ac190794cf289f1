// Plays an object's animation clips by name (type name "Animation"). There
// are no key frames here: the renderer poses the object (a Figure, a rifle)
// from the current clip's name and time, blended with the clip it fades
// from. Time runs in update() by the scaled frame time, so a frozen game
// freezes its animations.
//  - play(name) starts a clip at once; crossFade(name, fade) starts it and
//    fades the one that played out over `fade` seconds;
//  - asking for the clip that is already playing leaves it playing, from
//    where it is (characters ask for their state's clip every frame);
//  - a clip that does not loop stops at its end: isPlaying() turns false
//    and the pose holds its last frame;
//  - stop() ends the clip and rewinds it;
//  - a name the player has no clip for is ignored (and counted in misses()).
// Depends on the scene core only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClipInfo.h"
#include "platform/reflect/ComponentDeclaration.h"

namespace platform {

class AnimationPlayer : public Component {
  SNIPER_COMPONENT(AnimationPlayer)
 public:
  static constexpr float kDefaultFade = 0.3f;
  static constexpr size_t kHistoryLength = 32;

  std::vector<AnimationClipInfo> clips;
  // Played each time the player is switched on with nothing playing.
  std::string playAutomatically;

  void play(std::string_view clip);
  void crossFade(std::string_view clip, float fade = kDefaultFade);
  void stop();
  bool isPlaying() const { return playing_; }
  // The clip is the one playing, or the one still fading out.
  bool isPlaying(std::string_view clip) const;

  // The clip playing (or the last one played, once it stopped).
  const std::string& current() const { return current_; }
  // Seconds into the current clip (within one loop for a looping clip).
  float time() const { return time_; }
  // time() over the clip's length: 0..1.
  float normalizedTime() const;
  // Blend for the renderer: the current clip has weight(), the clip it
  // fades from (previous(), at previousTime()) has 1 - weight().
  float weight() const;
  const std::string& previous() const { return previous_; }
  float previousTime() const { return previousTime_; }
  const AnimationClipInfo* clip(std::string_view name) const;

  int misses() const { return misses_; }
  // The clips started, oldest first; the last kHistoryLength are kept.
  const std::vector<std::string>& history() const { return history_; }

  void onEnable() override;
  void update() override;

 private:
  void playOperation(const std::string& clip) { play(clip); }
  void crossFadeOperation(const std::string& clip) { crossFade(clip); }
  void begin(const AnimationClipInfo& clip);
  void remember(const std::string& clip);
  static float advance(const AnimationClipInfo& clip, float time, float delta, bool& ended);

  std::string current_;
  float time_ = 0.0f;
  bool playing_ = false;
  std::string previous_;
  float previousTime_ = 0.0f;
  float fadeLength_ = 0.0f;
  float fadeTime_ = 0.0f;
  int misses_ = 0;
  std::vector<std::string> history_;
};

}  // namespace platform
