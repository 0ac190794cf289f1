// The scenes the game's screens move between, by their names in
// scenes/scenes.json. Screens load scenes by these names. Where a route
// hands the loading screen a scene index instead (`leveltoload` of MainMenu,
// a number the console reads and writes), the index is the named scene's
// place in the build's scene list, looked up when it is written, so
// reordering scenes.json moves no route. Depends on the engine core only.
#pragma once

#include <string_view>

namespace platform {
class Engine;
}

namespace game {

class SceneNames {
 public:
  static constexpr std::string_view kMainMenu = "MainMenu";  // the first scene; the mission board is a panel of it
  static constexpr std::string_view kGateway = "Gateway";    // hand-over to a mission, or the rifle catalogue
  static constexpr std::string_view kMission = "Mission";    // the thirty chapter missions
  static constexpr std::string_view kLoading = "loading";
  static constexpr std::string_view kBarracks = "Barracks";  // the region map and boards
  static constexpr std::string_view kStation = "Station";    // the train yard's hand-over
  static constexpr std::string_view kStationLevels = "StationLevels";
  static constexpr std::string_view kShipLevels = "ShipLevels";
  static constexpr std::string_view kCityLevels = "CityLevels";

  // The scene's index in the build's list, for `leveltoload`; -1 when the
  // build has none of that name (the loading screen then opens scene 0).
  static int indexOf(const platform::Engine& engine, std::string_view name);
  // Whether the engine's current scene is the named one.
  static bool isCurrent(const platform::Engine& engine, std::string_view name);
};

}  // namespace game
