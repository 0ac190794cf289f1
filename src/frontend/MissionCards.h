// The main menu's card for the next chapter mission: its own titles and
// objective lines (they differ from the mission board's briefings; both are
// in the mission table, ChapterMissions), the "n/30" counter and the
// progress bar. Plain data; depends on the mission table only.
#pragma once

#include <optional>
#include <string>

namespace game {

struct MissionCard {
  const char* title;
  const char* objective;
};

class MissionCards {
 public:
  static constexpr int kCount = 30;
  // Mission n, 1..30; nullptr for any other n.
  static std::optional<MissionCard> find(int n);
  static std::string counter(int n) { return std::to_string(n) + "/30"; }
  // How far along the chapter the card's bar shows mission n.
  static float progress(int n);
};

}  // namespace game
