/*
 * Holds the briefing tables of the regions as compile-time constants and answers lookups on them
 * by region number and level number. Lookups that need a region go through region(), which
 * searches kRegions, and then check the level number against that region's count before they touch
 * a table or build a key. For these, numbers outside the range give nullptr or an empty string, so
 * callers have to test the result. Nothing changes at run time, so calls can come in any order and
 * returned pointers stay valid throughout. The tier lookup stands apart and uses no table.
 */
#include "selection/RegionLevels.h"

namespace game {

namespace {
// Texts as the board shows them, orange mark-up included (a few of the
// shown energy and level numbers differ from what the start enforces).
constexpr RegionLevel kTrainYard[] = {
    {"THE <color=orange>SNIPER</color>",
     "A <color=orange>SNIPER</color> HAS BEEN SPOTTED ON A ROOFTOP <color=orange>SCOUTING THE AREA</color>, <color=orange>ELIMINATE HIM</color> BEFORE HE FIGUERS OUT WHERE ARE YOU !!!",
     "<color=orange>SHOOT THE SNIPER</color> BEFORE HE SEES YOU...",
     "1000", "100", "2", 2, "1", 1, "TIER <color=orange>1</color> WEAPON"},
    {"THE <color=orange>SHOOTER</color>",
     "TWO <color=orange>ARMED MEN</color> ARE GUARDING THE LOADING PLATFORM, <color=orange>TAKE THEM BOTH DOWN</color> BEFORE THEY CALL FOR HELP !!!",
     "<color=orange>SHOOT BOTH MEN</color> QUICKLY...",
     "1200", "125", "2", 2, "1", 1, "TIER <color=orange>1</color> WEAPON"},
    {"THE <color=orange>LOCAL THUGS</color>",
     "THE <color=orange>LOCAL THUGS</color> ARE ROBBING THE WORKERS NEAR THE SHEDS, <color=orange>KILL BOTH</color> OF THEM BEFORE THEY GET AWAY...",
     "SHOOT AND <color=orange>KILL BOTH</color> THUGS...",
     "1400", "150", "2", 2, "2", 2, "TIER <color=orange>1</color> WEAPON"},
    {"THROUGH <color=orange>THE HOLE</color>",
     "THE TARGET IS HIDING BEHIND A WALL AND THERE IS ONLY <color=orange>ONE HOLE</color> TO SHOOT THROUGH, YOU HAVE <color=orange>ONE SHOT</color> SO MAKE IT COUNT !!!",
     "KILL HIM IN <color=orange>ONE SHOT</color>",
     "1600", "175", "2", 2, "2", 2, "CTIER <color=orange>1</color> WEAPON"},
    {"THE <color=orange>WEAPON EXPERT</color>",
     "A <color=orange>WEAPON EXPERT</color> IS WAITING FOR THE TRAIN WITH A CASE OF RIFLES, <color=orange>SHOOT HIM</color> BEFORE HE <color=orange>BOARDS</color>...",
     "SHOOT THE <color=orange>EXPERT</color> BEFORE HE <color=orange>BOARDS</color>...",
     "1800", "200", "2", 2, "2", 2, "TIER <color=orange>1</color> WEAPON"},
    {"<color=orange>HOSTAGE</color> SITUATION",
     "TERRORISTS HAVE TAKEN A <color=orange>HOSTAGE</color> ON THE PLATFORM, <color=orange>KILL THE TERRORIST</color> WITHOUT HURTING THE HOSTAGE !!!",
     "KILL THE <color=orange>TERRORRIST</color>...",
     "2000", "225", "2", 2, "2", 2, "TIER <color=orange>2</color> WEAPON"},
    {"<color=orange>BOMBS</color> ON <color=orange>WHEELS</color>",
     "A WAGON FULL OF <color=orange>EXPLOSIVES</color> IS ROLLING TOWARDS THE STATION, SHOOT THE <color=orange>RED BARREL</color> TO DESTROY IT BEFORE IT ARRIVES...",
     "SHOOT THE <color=orange>RED BARREL</color> TO DESTROY...",
     "2200", "250", "2", 2, "2", 2, "TIER <color=orange>2</color> WEAPON"},
    {"KILLER <color=orange>DRONES</color>",
     "ENEMY <color=orange>DRONES</color> ARE SCOUTING THE YARD, <color=orange>SHOOT THEM DOWN</color> BEFORE THEY FIND YOUR POSITION !!!",
     "SHOOT <color=orange>DRONES</color> TO DESTROY THEM ...",
     "2400", "275", "2", 2, "2", 2, "TIER <color=orange>2</color> WEAPON"},
    {"THE <color=orange>UNEXPECTED PETROL</color>",
     "THREE MEN ARE STEALING <color=orange>PETROL</color> FROM THE TANK WAGONS, <color=orange>KILL ALL THREE TARGETS</color> BEFORE THEY ESCAPE...",
     "KILL ALL <color=orange>THREE TARGETS</color>...",
     "2600", "300", "2", 2, "2", 2, "TIER <color=orange>2</color> WEAPON"},
    {"THE <color=orange>TRAIN MECHANIC</color>",
     "THE <color=orange>TRAIN MECHANIC</color> IS WORKING FOR THE TERRORISTS AND IS SABOTAGING THE ENGINE, <color=orange>KILL THE MECHANIC</color> !!!",
     "KILL <color=orange>THE MECHANIC</color>",
     "2800", "325", "2", 2, "2", 2, "TIER <color=orange>2</color> WEAPON"},
    {"THE <color=orange>EXPLOSIVE CRATES</color>",
     "A TERRORIST IS HIDING AMONG THE <color=orange>EXPLOSIVE CRATES</color>, <color=orange>KILL THE TERRORIST</color> BEFORE HE SETS THEM OFF...",
     "KILL <color=orange>THE TERRORIST</color>",
     "3000", "350", "2", 2, "2", 2, "TIER <color=orange>3</color> WEAPON"},
    {"THE <color=orange>HELICOPTOR</color>",
     "A <color=orange>HELICOPTOR</color> HAS LANDED NEAR THE TRACKS WITH A SOLDIER ON BOARD, <color=orange>KILL THE SOLDIER</color> BEFORE IT TAKES OFF !!!",
     "KILL <color=orange>THE SOLDIER</color>",
     "3200", "375", "2", 2, "2", 2, "TIER <color=orange>3</color> WEAPON"},
    {"THE <color=orange>TRAIN</color>",
     "A <color=orange>BOMB</color> HAS BEEN PLANTED ON THE TRAIN, <color=orange>SHOOT THE BOMB</color> BEFORE THE TRAIN REACHES THE CITY...",
     "KILL <color=orange>BOMB ON TRAIN</color>",
     "3400", "400", "2", 2, "2", 2, "TIER <color=orange>3</color> WEAPON"},
    {"THE <color=orange>SNIPERS</color>",
     "TWO ENEMY <color=orange>SNIPERS</color> ARE WATCHING THE YARD FROM THE ROOFTOPS, <color=orange>KILL BOTH SNIPERS</color> BEFORE THEY SPOT YOU !!!",
     "KILL BOTH <color=orange>SNIPERS</color>",
     "3600", "425", "2", 2, "2", 2, "TIER <color=orange>3</color> WEAPON"},
    {"THE <color=orange>BOSS</color>",
     "THE <color=orange>LEADER</color> OF THE TERRORIST IS NOW RUNNING, <color=orange>ELIMINATE HIM</color>. IT WILL TAKE YOU <color=orange>THREE BULLETS</color> TO KILL HIM !!!",
     "KILL <color=orange>THE BOSS</color>",
     "3800", "450", "2", 2, "2", 2, "TIER <color=orange>3</color> WEAPON"},
};
// Row order is the level number: the first row is level 1 and the crane accident, seventh in the
// list, is level 7. Inserting or moving a row renumbers the levels after it, and with them the
// unlock keys they answer to. Numbers in quotes are only shown; the bare number after a quoted one
// is the value meant for checking. Level 3, for example, shows experience level 4 and holds 2.
constexpr RegionLevel kShip[] = {
    {"<color=orange>SHIP</color> SECURITY",
     "TWO <color=orange>GUARDS</color> ARE PATROLLING THE DECK OF THE SHIP, <color=orange>KILL BOTH GUARDS</color> BEFORE THEY RAISE THE ALARM !!!",
     "KILL BOTH <color=orange>GUARDS</color>!!!",
     "1350", "4", "1", 1, "4", 4, "TIER <color=orange>2</color> WEAPON"},
    {"CAPTAIN'S <color=orange>LAST BREATH</color>",
     "THE <color=orange>CAPTAIN</color> IS SMUGGLING WEAPONS FOR THE TERRORISTS, <color=orange>SHOOT AND KILL</color> HIM ON THE BRIDGE !!!",
     "SHOOT AND <color=orange>KILL</color> THE <color=orange>CAPTAIN</color>!!!",
     "1450", "4", "1", 1, "4", 4, "TIER <color=orange>2</color> WEAPON"},
    {"<color=orange>EXPLODING</color> BARRELS",
     "THE GUARDS ARE STANDING NEXT TO <color=orange>FUEL BARRELS</color>, SHOOT THE <color=orange>BARRELS</color> TO TAKE THEM ALL OUT AT ONCE...",
     "SHOOT <color=orange>BARRELS</color> TO KILL <color=orange>GUARDS</color>!!!",
     "1550", "4", "1", 1, "4", 2, "TIER <color=orange>2</color> WEAPON"},
    {"CARGO <color=orange>GUARDS</color>",
     "ARMED <color=orange>GUARDS</color> ARE WATCHING THE CARGO FROM THE TOP OF THE <color=orange>CONTAINERS</color>, <color=orange>ELIMINATE</color> THEM ALL !!!",
     "<color=orange>ELIMINATE</color> ALL THE GUARDS ON THE <color=orange>CONTAINERS</color>",
     "1650", "4", "1", 1, "4", 4, "TIER <color=orange>2</color> WEAPON"},
    {"<color=orange>SNIPER</color> ON THE CRANE",
     "AN ENEMY <color=orange>SNIPER</color> IS HIDING ON TOP OF THE CRANE, <color=orange>KILL THE SNIPER</color> BEFORE HE TAKES HIS SHOT !!!",
     "<color=orange>KILL THE SNIPER</color> ON THE TOP OF THE CRANE!!!",
     "1750", "4", "1", 1, "5", 5, "TIER <color=orange>2</color> WEAPON"},
    {"<color=orange>FOUR</color> TARGETS",
     "<color=orange>FOUR TARGETS</color> ARE MEETING ON THE DECK TO SHARE THE CARGO, <color=orange>ELIMINATE</color> ALL OF THEM...",
     "<color=orange>ELIMINATE</color> ALL TARGETS",
     "1850", "4", "1", 1, "5", 5, "TIER <color=orange>2</color> WEAPON"},
    {"CRANE <color=orange>ACCIDENT</color>",
     "THE GUARDS ARE STANDING UNDER A LOADED CRANE, SHOOT THE POINT WHERE THE <color=orange>WIRES</color> MEET TO MAKE IT LOOK LIKE AN <color=orange>ACCIDENT</color>...",
     "<color=orange>SHOOT</color> THE POINT WHERE <color=orange>WIRES</color> MEET !!!",
     "2000", "5", "1", 1, "5", 5, "TIER <color=orange>2</color> WEAPON"},
    {"<color=orange>RETALIATION</color>",
     "THE ENEMY KNOWS YOU ARE HERE AND TWO <color=orange>GUNNERS</color> ARE FIRING AT YOU FROM THE SHIP, <color=orange>SHOOT BOTH GUNNERS</color> !!!",
     "SHOOT THE BOTH <color=orange>GUNNERS</color>!!!",
     "2200", "5", "1", 1, "6", 6, "TIER <color=orange>2</color> WEAPON"},
    {"RELEASING THE <color=orange>HOSTAGES</color>",
     "PRISONERS ARE HELD IN THE CARGO HOLD, <color=orange>KILL THE GUARDS</color> WHO ARE HOLDING THEM AND SET THE <color=orange>HOSTAGES</color> FREE !!!",
     "KILL THE <color=orange>GUARDS</color> WHO ARE HOLDING THE <color=orange>PRISNORS</color>!!!",
     "2400", "5", "1", 1, "6", 6, "TIER <color=orange>2</color> WEAPON"},
    {"<color=orange>BOOOOOM</color> !!!",
     "THERE ARE <color=orange>THREE FUEL BARRELS</color> ON THE DECK, SHOOT THEM TO MAKE THEM <color=orange>BLOW</color>, THE FUEL RESERVIORS ARE RIGHT BENEATH THE DECK SO HOPEFULLY BLOWING THESE BARRELS WILL START A <color=orange>CHAIN OF EXPLOSION</color>...",
     "BLOW THE <color=orange>SHIP</color> !!!",
     "3000", "7", "1", 1, "6", 6, "TIER <color=orange>2</color> WEAPON"},
};
// Here the shown energy and the bare number beside it differ in every row: level 4 shows 3 and
// holds 1. Changing one therefore does not change the other, and an edit has to pick the right one
// of the pair. The experience numbers agree throughout, 6 for levels 1 to 5 and 7 for levels 6 to
// 9.
constexpr RegionLevel kDestroyedCity[] = {
    {"THE <color=orange>UNDEAD</color>",
     "THE <color=orange>UNDEAD</color> HAVE RISEN... THEY DONT CARE ABOUT ANYTHING.. AIM FOR THE <color=orange>HEAD TO KILL</color> THEM AND PROTECT YOURSELF !!!",
     "KILL 3 <color=orange>ZOMBIES</color>",
     "3500", "3", "2", 1, "6", 6, "TIER <color=orange>3</color> WEAPON"},
    {"<color=orange>SAVE</color> THE MAN",
     "A MAN IS TRAPPED IN THE RUINS AND A <color=orange>ZOMBIE</color> IS CLOSING IN ON HIM, <color=orange>KILL THE ZOMBIE</color> BEFORE IT REACHES HIM !!!",
     "KILL THE <color=orange>ZOMBIE</color> BEFORE IT REACHES <color=orange>THE MAN</color>!!!",
     "3800", "4", "2", 1, "6", 6, "TIER <color=orange>3</color> WEAPON"},
    {"<color=orange>SPOTTED</color> ",
     "YOU HAVE BEEN <color=orange>SPOTTED</color> BY THE UNDEAD... <color=orange>KILL 3 ZOMBIES</color> BEFORE THEY REACH YOUR POSITION !!!",
     "KILL 3 <color=orange>ZOMBIES</color>",
     "4000", "4", "2", 1, "6", 6, "TIER <color=orange>3</color> WEAPON"},
    {"STRANDED <color=orange>CITIZEN</color>",
     "A <color=orange>CITIZEN</color> IS STRANDED ON A ROOFTOP WITH TWO ZOMBIES BELOW, <color=orange>KILL BOTH ZOMBIES</color> TO SAVE HIM !!!",
     "SHOOT AND <color=orange>KILL</color> BOTH ZOMBIES!!!",
     "4200", "5", "3", 1, "6", 6, "TIER <color=orange>3</color> WEAPON"},
    {"<color=orange>ZOMBIE</color> HERD",
     "A <color=orange>HERD OF ZOMBIES</color> IS WALKING PAST A FUEL <color=orange>BARREL</color>, BLOW THE BARREL TO TAKE THEM ALL DOWN...",
     "BLOW THE <color=orange>BARREL</color>!!!",
     "4500", "4", "2", 1, "6", 6, "TIER <color=orange>3</color> WEAPON"},
    {"THE <color=orange>TWO MEN</color>",
     "<color=orange>TWO MEN</color> ARE RUNNING FROM THE UNDEAD, <color=orange>KILL THE ZOMBIES</color> CHASING THEM QUICKLY !!!",
     "SHOOT AND <color=orange>KILL THE ZOMMBIES</color. QUICKLY!!!",
     "4800", "5", "2", 1, "7", 7, "TIER <color=orange>3</color> WEAPON"},
    {"THE <color=orange>FAMILY</color>",
     "A <color=orange>FAMILY</color> IS HIDING IN A BROKEN CAR SURROUNDED BY ZOMBIES, <color=orange>KILL THE ZOMBIES</color> BEFORE THEY BREAK IN !!!",
     "SHOOT AND <color=orange>KILL THE ZOMMBIES</color. QUICKLY!!!",
     "5000", "5", "2", 1, "7", 7, "TIER <color=orange>3</color> WEAPON"},
    {"<color=orange>BARRELS</color> OF FUEL",
     "THE ZOMBIES ARE GATHERING AROUND <color=orange>BARRELS OF FUEL</color>, <color=orange>SHOOT THE BARRELS</color> TO BURN THEM ALL...",
     "<color=orange>SHOOT THE BARRELS</color> TO KILL ZOMBIES!!!",
     "5200", "5", "2", 1, "7", 7, "TIER <color=orange>3</color> WEAPON"},
    {"THE <color=orange>ZOMBIE BOSS</color>",
     "THE <color=orange>ZOMBIE BOSS</color> IS MOVING TOWARDS YOU, YOU SHOULD <color=orange>KILL HIM</color> BEFORE HE REACHES YOU !!!",
     "<color=orange>SHOOT THE BOSS THREE TIMES</color> IN THE HEAD TO KILL HIM!!!",
     "4800", "5", "2", 1, "7", 7, "TIER <color=orange>3</color> WEAPON"},
};

// Ties a region number to its table. The qualified RegionLevels::kTrainYard is the number 1, while
// the plain kTrainYard is the array above, so the two must not be swapped. The id and the key
// prefix are separate strings and need not match: region 3 has the id "city" but its keys start
// with "zombie". The last region has no levels and a null table; its count of 0 is what keeps
// level() from reading through that null pointer.
constexpr Region kRegions[] = {
    {RegionLevels::kTrainYard, "TRAIN YARD", "trainyard", 15, "trainyard", kTrainYard},
    {RegionLevels::kShip, "TONKA HEIGHTS", "ship", 10, "ship", kShip},
    {RegionLevels::kDestroyedCity, "PATGONIAN CAMP", "city", 9, "zombie", kDestroyedCity},
    {RegionLevels::kAbandonedCity, "ABANDONED CITY", "abandoned", 0, "", nullptr},
};

// These checks stop the build when a row is added or removed without updating the number here.
// They compare with literals, not with the counts in kRegions, so both places have to be edited
// together. A count in kRegions larger than its table would let level() read past the end, and a
// smaller one would make the last rows unreachable.
static_assert(sizeof(kTrainYard) / sizeof(kTrainYard[0]) == 15);
static_assert(sizeof(kShip) / sizeof(kShip[0]) == 10);
static_assert(sizeof(kDestroyedCity) / sizeof(kDestroyedCity[0]) == 9);
}  // namespace

// Searches by the stored number, not by position, so the order of kRegions does not matter as long
// as each number appears once; with a duplicate the first entry would win.
const Region* RegionLevels::region(int number) {
  // The loop variable has to stay a reference: its address is returned, and the address of a copy
  // would dangle as soon as the function ended.
  for (const Region& r : kRegions)
    if (r.number == number) return &r;
  // Reached for numbers such as 0 or 5, which no entry carries.
  return nullptr;
}

// Levels count from 1. With region 1, level 15 gives the last row, the boss, and level 16 gives
// nullptr; with region 4 every level gives nullptr.
const RegionLevel* RegionLevels::level(int regionNumber, int n) {
  const Region* r = region(regionNumber);
  // The null test must come first, because the other tests read the count through r. The lower
  // bound matters as much as the upper one, since level 0 would otherwise index the element before
  // the table.
  if (!r || n < 1 || n > r->levels) return nullptr;
  // Points into the constant table, so the caller neither owns nor frees the row.
  return &r->table[n - 1];
}

// Builds the key from the region's prefix and the plain decimal number, without padding: region 3,
// level 4 gives "zombie4". The prefix and the numbering together form the key, so changing either
// one makes the game look up different keys from those already stored.
std::string RegionLevels::unlockKey(int regionNumber, int n) {
  const Region* r = region(regionNumber);
  // Level 1 has no key, so the lower limit is 2 here and not 1 as in level(). An unknown region
  // and a level above the count give the same empty string, so an empty result alone does not tell
  // these cases apart.
  if (!r || n < 2 || n > r->levels) return {};
  // to_string yields a std::string, which is what lets the C string prefix be joined with a plus
  // sign.
  return r->keyPrefix + std::to_string(n);
}

// Takes no region, so level 7 demands tier 2 wherever it is played, whatever weapon text its row
// shows. The region's level count is not checked either; a caller that needs a real level has to
// ask level() first.
int RegionLevels::tierForLevel(int n) {
  // The tests run upwards and each relies on the one before having failed: 5 gives 1, 6 gives 2,
  // 11 gives 3 and 16 falls through to 0. Zero and negative numbers also end here with tier 1.
  if (n <= 5) return 1;
  if (n <= 10) return 2;
  if (n <= 15) return 3;
  return 0;
}

}  // namespace game
