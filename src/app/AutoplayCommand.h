// `sniper play --mission N --autoplay`: plays one chapter mission headless
// with the auto-player and reports the outcome and the rewards paid.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

struct AutoplayResult {
  bool ran = false;
  bool won = false;
  int frames = 0;
  int shots = 0;
  int cash = 0, gold = 0, xp = 0;  // paid into the profile by the mission
};

class GameSession;

class AutoplayCommand {
 public:
  // Plays mission n (1..30) on the session: seeds the random numbers, fixes
  // the clock, loads the mission scene and plays until an end screen shows
  // or maxSeconds of real play time pass (a loss).
  static AutoplayResult playMission(GameSession& session, int mission, uint32_t seed, int maxSeconds = 600);
  // args are what follows "sniper play".
  static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace app
