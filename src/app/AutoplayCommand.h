// `sniper play --mission N --autoplay` and `sniper play --region R --level N
// --autoplay`: plays one chapter mission or region level headless with the
// auto-player and reports the outcome and the rewards paid.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/AutoPlayer.h"
#include "platform/clock/DateTime.h"

namespace platform {
class Engine;
}

namespace app {

struct AutoplayResult {
  bool ran = false;
  bool won = false;
  int frames = 0;
  int shots = 0;
  int cash = 0, gold = 0, xp = 0;  // paid into the profile by the mission
  LossCause lostBy = LossCause::None;
};

class GameSession;

class AutoplayCommand {
 public:
  // Plays mission n (1..30) on the session: seeds the random numbers, sets
  // the clock (PlayClock::startFor), loads the mission scene and plays until an end screen shows
  // or maxSeconds of real play time pass (a loss).
  // trace, when given, hears every shot and every change of the mission's flags.
  static AutoplayResult playMission(GameSession& session, int mission, uint32_t seed, int maxSeconds = 600,
                                    PlayPlan plan = PlayPlan::Win, std::ostream* trace = nullptr);
  // Plays level n of a region (1 train yard, 2 ship, 3 destroyed city) in its
  // level scene, as the region board's start leaves the profile.
  static AutoplayResult playRegionLevel(GameSession& session, int region, int level, uint32_t seed,
                                        int maxSeconds = 600, PlayPlan plan = PlayPlan::Win,
                                        std::ostream* trace = nullptr);
  // "trainyard", "ship" or "city" to 1..3; 0 for anything else.
  static int regionNumber(const std::string& name);
  // The scene index a region's levels play in.
  static std::string_view levelScene(int region);
  static void printResult(const AutoplayResult& r, std::ostream& out);
  // Plays the mission scene already loaded until an end screen shows or
  // maxSeconds pass; the rewards are what the profile gained meanwhile.
  static AutoplayResult playLoaded(platform::Engine& engine, int maxSeconds = 600, PlayPlan plan = PlayPlan::Win,
                                   std::ostream* trace = nullptr);
  // "win", "idle", "civilian" or "miss".
  static bool parsePlan(const std::string& s, PlayPlan& out);
  // A whole number within [low, high], the whole text read.
  static bool parseNumber(const std::string& s, long long low, long long high, long long& out);
  // args are what follows "sniper play".
  static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
  // The options only the auto-player takes (the game itself has --profile and --data too).
  static const std::vector<std::string>& ownOptions();
};

}  // namespace app
