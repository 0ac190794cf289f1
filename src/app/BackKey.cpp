/*
 * Turns the "escape" key into a press of a button already on the screen. The hook set by attach
 * runs onFrame on the engine's frame input; onFrame asks target for a button, and target walks the
 * current scene's table row until one passes the hit test. Nothing is remembered between frames,
 * so the outcome follows from the scene as it stands.
 */
#include "app/BackKey.h"

#include "platform/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiRect.h"

namespace app {

namespace {

// The in-mission screens, the same in the chapter's and the regions' mission scenes.
const std::vector<std::string_view> kMissionButtons = {
    "/ScreenCanvas/Settings/Box/CloseButton",
    "/ScreenCanvas/Pause/Box/ResumeButton",
    "/HudCanvas/Controls/PauseButton",
    // The bullet camera's own, while its flight has the display away.
    "/Bullet/Round/Overlay/PauseButton",
};

}  // namespace

// A path's place in its row is its priority: NoEnergy's Close stands before Board's Back, so the
// key closes that dialog before it leaves the board.
const std::vector<BackKey::Screen>& BackKey::table() {
  static const std::vector<Screen> screens = {
      {"MainMenu",
       {
           "/Canvas/Exit/Box/No",
           "/Canvas/Version/Box/Continue",
           "/Canvas/NoInternet/Box/Ok",
           "/Canvas/Reward/Box/Ok",
           "/Canvas/Wheel/Prize/Ok",
           "/Canvas/DailyBonus/Reward/Ok",
           "/Canvas/EnergyShop/Box/Close",
           "/Canvas/Settings/Box/Close",
           "/Canvas/Store/Close",
           "/Canvas/Wheel/Close",
           "/Canvas/DailyBonus/Close",
           "/Canvas/Board/NoEnergy/Box/Close",
           "/Canvas/Board/Back",
           "/Canvas/Home/Exit",
       }},
      {"Gateway", {"/Catalogue/Canvas/Buy/Close", "/Catalogue/Canvas/Back"}},
      {"Barracks",
       {
           "/Armory3D/Canvas/BuyPanel/Close",
           "/Armory3D/Canvas/Close",
           "/Armory3D/Canvas/Main/Upgrades/Back",
           "/Armory3D/Canvas/Main/Back",
           "/Canvas/Board/Error/Ok",
           "/Canvas/Board/Store/Close",
           "/Canvas/Board/GetEnergy/Close",
           "/Canvas/Board/Top/MapButton",
           "/Canvas/MapPanel/Menu",
       }},
      {"Station", {"/Canvas/Back"}},
      {"Mission", kMissionButtons},
      {"StationLevels", kMissionButtons},
      {"ShipLevels", kMissionButtons},
      {"CityLevels", kMissionButtons},
  };
  return screens;
}

namespace {

// Whether a pointer at the button's centre would press it, in the units of
// the topmost screen canvas as the window's hit test uses them.
bool reachable(const platform::Scene& scene, const platform::Button& button, platform::Vec2 screen) {
  if (!button.pressable()) return false;
  const auto* rect = button.object().getComponent<platform::UiRect>();
  if (!rect) return false;
  const auto canvases = platform::Canvas::inDrawOrder(scene);
  // Walks from the last canvas drawn, the topmost, and decides on the first one that is on screen;
  // the canvases below it are not consulted.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if (!(*it)->onScreen()) continue;
    const platform::Vec2 canvasSize = (*it)->canvasSize(screen);
    // The centre and the hit test must use the same canvas size, or the point would miss the
    // button. Another object found there means the button is covered.
    return platform::hitTest(scene, rect->screenRect(canvasSize).center(), canvasSize) == &button.object();
  }
  return false;
}

}  // namespace

platform::Button* BackKey::target(platform::Engine& engine) {
  const platform::Scene* scene = engine.scene();
  if (!scene) return nullptr;
  for (const Screen& s : table()) {
    if (s.scene != scene->name()) continue;
    for (std::string_view path : s.buttons) {
      platform::SceneObject* o = scene->find(path);
      platform::Button* b = o ? o->getComponent<platform::Button>() : nullptr;
      if (b && reachable(*scene, *b, engine.input().screenSize())) return b;
    }
  }
  return nullptr;
}

platform::Button* BackKey::onFrame(platform::Engine& engine) {
  if (!engine.input().keyDown("escape")) return nullptr;
  platform::Button* b = target(engine);
  // A button that declines the press gives nullptr too, so a non-null result means the press took
  // place.
  return b && b->press() ? b : nullptr;
}

void BackKey::attach(platform::Engine& engine) {
  engine.onFrameInput([&engine] { onFrame(engine); });
}

}  // namespace app
