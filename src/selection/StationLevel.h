// Scene 6, the train yard's level scene: it names the level recorded by the
// region board's start ("levelnumber") with its title, objective and
// briefing. The levels themselves are not playable yet; the screen says so
// and leads back to the barracks or the main menu.
// Depends on the engine core, the UI widgets, the profile store and the region level tables.
#pragma once

#include "platform/reflect/TypeInfo.h"

namespace platform {
class Text;
}

namespace game {

class StationLevel : public platform::Component {
  SNIPER_COMPONENT(StationLevel)
 public:
  static constexpr int kBarracksScene = 4;
  static constexpr int kMainMenuScene = 0;

  platform::Text* levelCaption = nullptr;
  platform::Text* title = nullptr;
  platform::Text* objective = nullptr;
  platform::Text* description = nullptr;

  void start() override;
  void BackToBarracks();
  void BackToMenu();
};

}  // namespace game
