// `sniper campaign --autoplay`: plays the thirty chapter missions in order
// from a fresh start at the main menu, through the real screens: the welcome
// gift, the board, its start button, the mission with the auto-player, and
// the completion screen's next button. When energy runs out it waits on the
// game's clock, as a player would, until a unit has refilled.
// Depends on the game session, the auto-player and the button presser.
#pragma once

#include <cstdint>
#include <iosfwd>

#include <string>
#include <vector>

namespace platform {
class ProfileStore;
}

namespace app {

class GameSession;

struct CampaignResult {
  bool ran = false;       // false: the game stopped on an error or a screen could not be passed
  std::string stuck;      // what could not be done, when it did not run through
  int missionsWon = 0;    // missions 1.. won in a row
  int lastMission = 0;    // the mission the campaign ended on
  int attempts = 0;       // missions started, retries included
  int frames = 0;
  double waitedSeconds = 0;  // clock time spent waiting for energy
};

class CampaignCommand {
 public:
  // Tries each mission up to this many times before the campaign gives up.
  static constexpr int kTriesPerMission = 3;

  // Plays missions 1..lastMission on a session that has not loaded
  // a scene yet; progress lines go to log (may be null).
  static CampaignResult play(GameSession& session, uint32_t seed, int lastMission = 30, std::ostream* log = nullptr);
  // The region levels instead (--regions): a summary on out.
  static int runRegions(GameSession& session, uint32_t seed, std::ostream& out);
  // args are what follows "sniper campaign".
  static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace app
