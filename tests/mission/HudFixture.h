// The mission-scene tests of the heads-up display, the in-mission settings
// and the alarm: the small mission scene of MissionFixture with the rest of
// the display wired in (zoom slider and read-out, scope overlay, settings
// panel with its quality markers, health bar, blood overlay, combat music,
// zoom sound) and three enemies standing outside any set-up, to be wired as
// the named enemies of missions 25 and 29. Random numbers are seeded.
#pragma once

#include <string>

#include "mission/MissionFixture.h"
#include "platform/clock/Random.h"

namespace platform {
class AudioSource;
class Canvas;
class Image;
class Slider;
}  // namespace platform

namespace game {
class CharacterGenericHandler;
}

namespace missiontest {

nlohmann::json hudMissionScene();

class HudTest : public MissionTest {
 public:
  static constexpr uint32_t kSeed = 7;

  HudTest();
  // Plays the mission on hudMissionScene() and runs its first frame.
  void playHud(int mission);

  platform::Slider& slider(const std::string& path);
  platform::Image& image(const std::string& path);
  platform::AudioSource& source(const std::string& path);
  platform::Canvas& canvas();
  game::CharacterGenericHandler& enemy(const std::string& name);  // "A", "B" or "C"
  // A private field of the controller as the console shows it.
  std::string controllerField(const std::string& name);
  // Audio record lines since the last call that start with this prefix.
  std::vector<std::string> audioLinesOf(const std::string& prefix);

  platform::Random random{kSeed};
};

}  // namespace missiontest
