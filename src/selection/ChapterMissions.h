// The thirty chapter missions' texts, in one table: the mission board's
// title (also on its tile), description, objective line and where the tile
// list sits when the board opens on that mission, and the main menu's card
// for the mission, whose own title and objective differ from the board's.
// Plain data; depends on nothing.
#pragma once

namespace game {

struct ChapterMission {
  const char* title;
  const char* description;
  const char* objective;
  float scrollPosition;
  const char* cardTitle;  // the card's own title where it differs, else nullptr
  const char* cardObjective;
};

class ChapterMissions {
 public:
  static constexpr int kCount = 30;
  // Mission n, 1..30; nullptr for any other n.
  static const ChapterMission* find(int n);
};

}  // namespace game
