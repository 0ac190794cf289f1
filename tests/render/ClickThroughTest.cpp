// A person's way into a mission, through the real window loop and input
// mapper: left clicks (SDL mouse button down and up) at the on-screen
// rectangles of the version notice, the welcome gift, the reward panel, the
// main menu's play button and the board's start button; then, in the
// mission, the mouse wheel brings the scope up and a click on the fire
// button shoots.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "app/GameSession.h"
#include "mission/Player_Controller.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiRect.h"
#include "render/ui/UiPainter.h"
#include "render/window/WindowLoop.h"

namespace {

using platform::Vec2;

const platform::Canvas* rootCanvasOf(const platform::SceneObject& o) {
  const platform::Canvas* found = nullptr;
  for (const platform::SceneObject* p = &o; p; p = p->parent())
    if (const auto* c = p->getComponent<platform::Canvas>()) found = c;
  return found;
}

// The centre of an active control in window pixels (origin upper left),
// when a press there would reach that control and nothing over it.
std::optional<Vec2> clickPointOf(const platform::Scene& scene, const std::string& path, glm::ivec2 screen) {
  const platform::SceneObject* o = scene.find(path);
  if (!o || !o->activeInHierarchy()) return std::nullopt;
  const auto* rect = o->getComponent<platform::UiRect>();
  const platform::Canvas* canvas = rootCanvasOf(*o);
  if (!rect || !canvas || !canvas->onScreen()) return std::nullopt;
  const Vec2 screenSize(screen);
  const Vec2 canvasSize = canvas->canvasSize(screenSize);
  const platform::Rect r = rect->screenRect(canvasSize);
  const Vec2 centre = (r.min + r.max) * 0.5f;
  if (platform::hitTest(scene, centre, canvasSize) != o) return std::nullopt;
  const float scale = canvas->scaleFactor(screenSize);
  return Vec2(centre.x * scale, screenSize.y - centre.y * scale);
}

void pushMouseButton(Uint32 type, Vec2 at) {
  SDL_Event e{};
  e.type = type;
  e.button.which = 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = int(at.x);
  e.button.y = int(at.y);
  SDL_PushEvent(&e);
}

void pushWheel(int notches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = notches;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&e);
}

TEST(ClickThrough, MenuBoardStartAndFireWithTheMouse) {
  RENDER_TEST_NEEDS_GL();
  platform::StaticRegistry::instance().resetAll();
  app::GameSession session{app::SessionOptions{}};
  platform::Engine& engine = session.engine();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

  // The controls a new player meets, in order; each is clicked once it
  // can be reached. The last one is the mission's fire button.
  const std::vector<std::string> route = {
      "/Canvas/Version/Box/Continue", "/Canvas/Welcome/Box/Claim", "/Canvas/Reward/Box/Ok",
      "/Canvas/Home/Buttons/Play",    "/Canvas/Board/Start",       "/HudCanvas/Controls/FireButton"};
  size_t next = 0;
  int missionFrame = -1, shotFrame = -1;
  bool wheeled = false, shotSeen = false, scopeSeen = false;

  render::WindowLoopOptions options;
  options.window.width = 320;
  options.window.height = 180;
  options.fixedStep = true;
  options.unpaced = true;
  options.maxFrames = 200;
  options.beforeFrame = [&](int frame, glm::ivec2 size) {
    platform::Scene* scene = engine.scene();
    if (!scene) return;
    if (game::Player_Controller::shootNow && !shotSeen) shotSeen = true, shotFrame = frame;
    if (shotSeen && frame > shotFrame + 4) engine.app().quitRequested = true;
    const bool inMission = scene->name() == "Mission";
    if (inMission && missionFrame < 0) missionFrame = frame;
    if (inMission) {
      const platform::SceneObject* overlay = scene->find("/HudCanvas/Scope/ScopeOverlay");
      if (overlay && overlay->activeInHierarchy()) scopeSeen = true;
    }
    // In the mission: zoom in with the wheel, and fire once the scope is up.
    if (inMission && !wheeled && frame > missionFrame + 2) {
      pushWheel(8);
      wheeled = true;
      return;
    }
    if (next >= route.size() || (next == route.size() - 1 && !scopeSeen)) return;
    if (const auto at = clickPointOf(*scene, route[next], size)) {
      pushMouseButton(SDL_MOUSEBUTTONDOWN, *at);
      pushMouseButton(SDL_MOUSEBUTTONUP, *at);
      ++next;
    }
  };
  std::string error;
  ASSERT_EQ(render::WindowLoop::run(engine, options, error), 0) << error;
  engine.app().quitRequested = false;

  ASSERT_EQ(next, route.size()) << "stuck before clicking " << (next < route.size() ? route[next] : "");
  ASSERT_NE(engine.scene(), nullptr);
  EXPECT_EQ(engine.scene()->name(), "Mission");
  EXPECT_TRUE(scopeSeen) << "the wheel did not bring the scope up";
  EXPECT_TRUE(shotSeen) << "the fire button did not shoot";
  // The rifle went off: it works its bolt and the shot brings the zoom back out.
  const auto* rifle = engine.scene()->componentsOfType<game::Player_Controller>().front();
  EXPECT_FALSE(rifle->isReady());
  ASSERT_NE(rifle->zoomSlide, nullptr);
  EXPECT_FLOAT_EQ(rifle->zoomSlide->value, game::Player_Controller::kZoomedOut);
}

}  // namespace
