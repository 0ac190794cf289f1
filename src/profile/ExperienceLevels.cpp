/*
 * Turns experience points into levels and fills the display from the result. The level and points
 * live in the profile, while the caller owns the current threshold and passes it to both the step
 * and the display.
 */
#include "profile/ExperienceLevels.h"

#include "platform/store/ProfileStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
constexpr int kPointsPerLevel = 20;
constexpr int kFirstHighLevel = 20;     // from here every level costs 20 more
constexpr int kFirstMasterLevel = 30;   // from here every level costs the same
constexpr int kMasterThreshold = 1000;
}  // namespace

// The cost runs 20 at level 1, 380 at 19, then jumps to 420 at 20, reaches 600 at 29 and is 1000
// from 30 on.
int ExperienceLevels::threshold(int level, int last) {
  if (level <= 0) return last;
  if (level < kFirstHighLevel) return kPointsPerLevel * level;
  if (level < kFirstMasterLevel) return kPointsPerLevel * level + kPointsPerLevel;
  return kMasterThreshold;
}

void ExperienceLevels::levelUpStep(platform::ProfileStore& profile, int& maxXpPoints) {
  const int level = profile.getInt("xplevel");
  maxXpPoints = threshold(level, maxXpPoints);
  const int xp = profile.getInt("xp");
  if (xp < maxXpPoints) return;
  // The surplus carries over: at level 5 the threshold is 100, so 130 points leave 30 at level 6.
  // `maxXpPoints` still holds the old level's 100 until the next call.
  profile.setInt("xp", xp - maxXpPoints);
  profile.setInt("xplevel", level + 1);
}

std::string ExperienceLevels::caption(int level) { return "Level " + std::to_string(level); }

// Not capped at 1: points worth several levels stay above the threshold until later steps have
// used them up.
float ExperienceLevels::fraction(int xp, int maxXpPoints) {
  if (maxXpPoints == 0) return 0.0f;
  return static_cast<float>(xp) / static_cast<float>(maxXpPoints);
}

void ExperienceLevels::showDisplay(platform::ProfileStore& profile, int maxXpPoints, float& temp,
                                   platform::Image* xpBar, platform::Text* experienceText) {
  if (experienceText) experienceText->text = caption(profile.getInt("xplevel"));
  temp = fraction(profile.getInt("xp"), maxXpPoints);
  if (xpBar) xpBar->setFillAmount(temp);
}

}  // namespace game
