// The sound of the whole game: master volume, pause of every source, the
// clip length table, and the record of everything the sources did.
// A service (engine().services().audio); when it is missing, sources
// still keep time, silently. Headless, nothing is heard: the record is the
// sound. The window's backend takes the same events from its own queue
// and plays them, applying masterVolume and paused.
// It must outlive the scenes whose sources use it (they record their stop
// when the scene goes). Both queues keep the latest kQueueLimit events, so
// a run that never reads them does not grow without bound.
// Depends on the engine's clock only (to stamp events with the frame).
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioEvent.h"

namespace platform {

class AudioSystem {
 public:
  static constexpr size_t kQueueLimit = 4096;

  float masterVolume = 1.0f;
  bool paused = false;

  void setMasterVolume(float volume);  // clamped to 0..1
  void setPaused(bool pause);           // pause all / unpause all

  // Reads dataDir/audio/clips.json ({"shot": 0.8, ...}). A missing file is
  // no table; a broken one leaves the table as it was. Returns "" or what
  // is wrong with the file.
  [[nodiscard]] std::string loadClipTable(const std::string& dataDir);
  void setClipLength(const std::string& name, float seconds);
  float clipLength(std::string_view name) const;

  void record(AudioEvent event);
  // The record since the last drain(), for tests and the console.
  std::vector<AudioEvent> drain();
  const std::deque<AudioEvent>& events() const { return events_; }
  // The same events, queued separately for the sound backend.
  std::vector<AudioEvent> takeForPlayback();

 private:
  static void push(std::deque<AudioEvent>& queue, const AudioEvent& event);
  std::map<std::string, float, std::less<>> lengths_;
  std::deque<AudioEvent> events_;
  std::deque<AudioEvent> playback_;
};

}  // namespace platform
