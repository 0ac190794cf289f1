// The class-level fields that carry a request or a setting from one scene to
// the next: the scene the loading screen loads next, the "next" return to
// the mission board, the chosen graphics quality and aiming sensitivity, and
// the last internet check. They live here, low in the game, so the menus,
// the boards, the armory, the adverts and the mission controller need not
// include one another. The owning classes still name them as their own
// (`MainMenu::leveltoload` is `SessionState::leveltoload`), and the console
// reads them as before (`static MainMenu.leveltoload`). Depends on nothing.
#pragma once

namespace game {

struct SessionState {
  // Of MainMenu: the scene index the loading screen loads next.
  static int leveltoload;
  // Of MainMenu: graphics quality chosen, 1 low, 2 medium, 3 high.
  static int qualityLevel;
  // Of MainMenu: aiming sensitivity; the menus step it by 0.5.
  static float sensitivity;
  // Of MainMenu: the last internet check succeeded.
  static bool connectionStatus;
  // Of General: the player left a finished mission with "next"; the menu
  // (or the barracks) opens on its board.
  static bool nextBool;

  // The engine's quality level for a chosen quality 1..3 (0, 2, 4); -1 for
  // any other value.
  static int platformQuality(int chosen);
  // The engine's render scale (AppSettings::renderScale) for the profile's
  // "renderscale" (a percentage of the window's resolution): 0, automatic,
  // for 0 or anything out of 25..100.
  static float renderScale(int storedPercent);
};

}  // namespace game
