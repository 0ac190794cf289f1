// `sniper campaign --autoplay --regions`: plays the train yard's, the
// ship's and the destroyed city's levels in order through the barracks'
// real screens: the region map, the level markers, the board's start (which
// checks and spends), the hand-over scene, the level with the auto-player,
// and the end screen's buttons back to the board. A lost level is retried,
// which spends nothing. The profile is first given what the regions ask
// (experience level, the three rifle tiers), and where the board does not
// pick the demanded rifle itself the player equips it; energy is waited for
// on the game's clock. Depends on the game session, the auto-player and the button
// presser.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace app {

class GameSession;

struct RegionCampaignResult {
  bool ran = false;
  std::string stuck;     // what could not be done, when it did not run through
  int levelsWon = 0;     // of the 34, in order
  int attempts = 0;      // levels started, retries included
  int frames = 0;
  double waitedSeconds = 0;
  int cash = 0, gold = 0;  // what the levels paid
};

class RegionCampaign {
 public:
  static constexpr int kTriesPerLevel = 3;
  // The highest experience level a region asks for.
  static constexpr int kExperienceLevel = 7;

  static RegionCampaignResult play(GameSession& session, uint32_t seed, std::ostream* log = nullptr);
};

}  // namespace app
