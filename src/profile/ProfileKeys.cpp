#include "profile/ProfileKeys.h"

#include <map>

namespace game {
namespace {

using platform::ValueKind;
using KeyTable = std::map<std::string, ValueKind, std::less<>>;

struct Single {
  const char* key;
  ValueKind kind;
};

// A numbered family: prefix + first .. prefix + last, all integers.
struct Family {
  const char* prefix;
  int first;
  int last;
};

constexpr Single kSingles[] = {
    // Currencies, energy and experience.
    {"cash", ValueKind::Int},
    {"gold", ValueKind::Int},
    {"energy", ValueKind::Int},
    {"energyTime", ValueKind::Text},
    {"firstenergy", ValueKind::Int},
    {"xp", ValueKind::Int},
    {"xplevel", ValueKind::Int},
    // Missions and regions.
    {"currentmission", ValueKind::Int},
    {"nextmission", ValueKind::Int},
    {"selectedregion", ValueKind::Int},
    {"levelnumber", ValueKind::Int},
    {"practice", ValueKind::Int},
    // Rifles and upgrades.
    {"ingamesniper", ValueKind::Int},
    {"ingamescope", ValueKind::Int},
    {"selectedgun", ValueKind::Int},
    {"gun1damage", ValueKind::Int},
    {"gun1range", ValueKind::Int},
    {"gun1stability", ValueKind::Int},
    {"gun1zoom", ValueKind::Int},
    {"city", ValueKind::Int},
    {"weapon", ValueKind::Int},
    {"sc", ValueKind::Int},
    // Settings and start-up.
    {"quality", ValueKind::Int},
    {"sensitivity", ValueKind::Float},
    {"volume", ValueKind::Float},
    {"renderscale", ValueKind::Int},  // the 3D view's share of the window in percent; 0 (or missing): automatic
    {"bulletskip", ValueKind::Int},  // 0: a click does not take the bullet camera on to the target
    {"init", ValueKind::Int},
    {"versioncheck", ValueKind::Int},
    {"name", ValueKind::Text},
    // Timed rewards.
    {"DailyBonus", ValueKind::Text},
    {"BonusDay", ValueKind::Int},
    {"bonustaken", ValueKind::Int},
    {"firstbonus", ValueKind::Int},
    {"timeHr", ValueKind::Text},
    {"PlayDate", ValueKind::Text},
    {"time", ValueKind::Text},
    {"first", ValueKind::Int},
    {"d", ValueKind::Int},
    {"spintimer", ValueKind::Float},
};

// Both ends are included: {"ship", 2, 10} yields ship2 to ship10, nine keys. Raising the last
// number is enough to make further members known.
constexpr Family kFamilies[] = {
    {"mission", 2, 31},   // chapter missions unlocked; mission 1 is always open
    {"trainyard", 2, 15}, // region levels unlocked; level 1 of a region is always open
    {"ship", 2, 10},
    {"zombie", 2, 9},
    {"gun", 1, 9},        // rifles owned
};

// emplace keeps the first entry for a repeated key, so a single would win over a family member of
// the same name and its kind would stand.
KeyTable buildTable() {
  KeyTable table;
  for (const Single& s : kSingles) table.emplace(s.key, s.kind);
  for (const Family& f : kFamilies)
    for (int n = f.first; n <= f.last; ++n) table.emplace(f.prefix + std::to_string(n), ValueKind::Int);
  return table;
}

const KeyTable& table() {
  // Built once, on the first call, and constant afterwards, so iterators and references into it
  // stay valid while the program runs.
  static const KeyTable t = buildTable();
  return t;
}

}  // namespace

std::optional<platform::ValueKind> ProfileKeys::kindOf(std::string_view key) {
  // Only the exact text matches: "mission2" is found, but "mission1" and "mission02" are not.
  const auto it = table().find(key);
  if (it == table().end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> ProfileKeys::allKeys() {
  std::vector<std::string> keys;
  keys.reserve(table().size());
  // The map's order is by character, not by number, so "mission10" comes before "mission2".
  for (const auto& entry : table()) keys.push_back(entry.first);
  return keys;
}

}  // namespace game
