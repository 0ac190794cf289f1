// The region levels' briefings: per region its title, level count and
// unlock keys, and per level the texts the region board shows with the
// energy and experience level that its start actually demands (which do not
// always match the texts). Plain data; depends on the standard library only.
#pragma once

#include <string>

namespace game {

struct RegionLevel {
  const char* title;
  const char* description;
  const char* objective;
  const char* cash;
  const char* gold;
  const char* energyText;
  int energy;
  const char* xpText;
  int xpLevel;
  const char* weapon;
};

struct Region {
  int number;            // the value of "selectedregion"
  const char* title;
  const char* id;        // the region's name in analytics and on the command line
  int levels;            // 0 for the region shown by title only
  const char* keyPrefix; // unlock keys: prefix + level number, levels 2..N
  const RegionLevel* table;
};

class RegionLevels {
 public:
  static constexpr int kTrainYard = 1;
  static constexpr int kShip = 2;
  static constexpr int kDestroyedCity = 3;
  static constexpr int kAbandonedCity = 4;

  // Region 1..4, or nullptr.
  static const Region* region(int number);
  // Level n of a region, or nullptr outside its table.
  static const RegionLevel* level(int region, int n);
  // The key that unlocks level n of a region ("trainyard7"); "" for level 1.
  static std::string unlockKey(int region, int n);
  // The rifle tier a level's start demands, by level number alone: 1 up to
  // level 5, 2 for 6..10, 3 for 11..15, 0 above.
  static int tierForLevel(int n);
};

}  // namespace game
