/*
 * Holds the sound state shared by the whole mix and copies every recorded event into two bounded
 * queues. drain() empties one and takeForPlayback() the other, so neither reader takes events away
 * from the other. Clip lengths come from a JSON table, with a default for names it lacks.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"

namespace platform {

void AudioSystem::setMasterVolume(float volume) {
  // NaN is tested first because std::clamp would pass it through unchanged.
  masterVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::setPaused(bool pause) {
  // Repeating the current state records nothing, so pause and unpause events made here alternate.
  if (pause == paused) return;
  paused = pause;
  AudioEvent e;
  // Without a running engine there is no clock, and the event is stamped with frame 0.
  e.frame = Engine::current() ? Engine::current()->time().frameCount : 0;
  e.what = pause ? AudioEvent::What::kPauseAll : AudioEvent::What::kUnpauseAll;
  record(std::move(e));
}

std::string AudioSystem::loadClipTable(const std::string& dataDir) {
  const std::string file = dataDir + "/audio/clips.json";
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return "";
  std::ifstream in(file);
  if (!in) return file + ": cannot open the clip table";
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    return file + ": bad JSON: " + e.what();
  }
  if (!doc.is_object()) return file + ": expected {\"clip name\": seconds, ...}";
  // Filled aside and moved into lengths_ only after every entry has passed, so an error halfway
  // keeps the old table whole.
  std::map<std::string, float, std::less<>> read;
  for (const auto& [name, value] : doc.items()) {
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() <= 0)
      return file + ": " + name + ": expected a number of seconds above 0";
    read[name] = value.get<float>();
  }
  lengths_ = std::move(read);
  return "";
}

void AudioSystem::setClipLength(const std::string& name, float seconds) { lengths_[name] = seconds; }

float AudioSystem::clipLength(std::string_view name) const {
  auto it = lengths_.find(name);
  return it == lengths_.end() ? AudioClip::kDefaultLength : it->second;
}

void AudioSystem::push(std::deque<AudioEvent>& queue, const AudioEvent& event) {
  // Each queue drops its own oldest event when full: the 4097th unread event pushes out the first.
  if (queue.size() == kQueueLimit) queue.pop_front();
  queue.push_back(event);
}

void AudioSystem::record(AudioEvent event) {
  push(playback_, event);
  push(events_, event);
}

std::vector<AudioEvent> AudioSystem::drain() {
  std::vector<AudioEvent> out(events_.begin(), events_.end());
  events_.clear();
  return out;
}

std::vector<AudioEvent> AudioSystem::takeForPlayback() {
  std::vector<AudioEvent> out(playback_.begin(), playback_.end());
  playback_.clear();
  return out;
}

}  // namespace platform
