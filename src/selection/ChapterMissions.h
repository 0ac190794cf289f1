// The briefings of the thirty chapter missions as the mission board shows
// them: title, description, objective line and where the tile list sits when
// the board opens on that mission. Plain data; depends on nothing.
#pragma once

namespace game {

struct ChapterMission {
  const char* title;
  const char* description;
  const char* objective;
  float scrollPosition;
};

class ChapterMissions {
 public:
  static constexpr int kCount = 30;
  // Mission n, 1..30; nullptr for any other n.
  static const ChapterMission* find(int n);
};

}  // namespace game
