// Experience levels: the threshold table, the level-up step and the caption
// and bar of the experience display. Screens that show the experience bar
// (the main menu and the top bar) each keep their own threshold and call the
// step once per frame. Depends on the profile store and the UI widgets only.
#pragma once

#include <string>

namespace platform {
class ProfileStore;
class Image;
class Text;
}  // namespace platform

namespace game {

class ExperienceLevels {
 public:
  // Points needed to leave `level`. Levels 0 and below have no threshold of
  // their own: the caller's last one (`last`) stays.
  static int threshold(int level, int last);

  // One level-up step: refreshes `maxXpPoints` from "xplevel" and, when "xp"
  // reaches it, takes it off "xp" and raises "xplevel" by one. At most one
  // level per call.
  static void levelUpStep(platform::ProfileStore& profile, int& maxXpPoints);

  static std::string caption(int level);
  // "xp" over the threshold; an empty bar while there is no threshold.
  static float fraction(int xp, int maxXpPoints);

  // Caption and bar after the step; either widget may be missing.
  static void showDisplay(platform::ProfileStore& profile, int maxXpPoints, float& temp, platform::Image* xpBar,
                          platform::Text* experienceText);
};

}  // namespace game
