// The game's own screens drawn offscreen from its own scenes and compared
// with stored pictures: the main menu, the chapter mission board, a mission
// through the scope (round at every screen shape), mission 13 through the
// scope, the bullet camera in flight and at the impact, a head-shot kill,
// the failure screen of a shot civilian and the completion screen.
// The console drives the game to each screen on a fresh profile with a set
// clock and seed, at 1/40 s a frame, so every run draws the same picture.
// Refresh the pictures after a deliberate change of a scene or the renderer:
//   SNIPER_UPDATE_REFERENCES=1 build/<dir>/tests/sniper_render_tests --gtest_filter='GameScreens*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "RenderFixture.h"
#include "ConsoleGame.h"
#include "app/autoplay/AutoPlayer.h"
#include "characters/CharacterGenericHandler.h"
#include "characters/NewEffectCamera.h"
#include "mission/Action_Bullet.h"
#include "mission/Raycasting.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "render/scene/CameraView.h"
#include "platform/reflect/TypeInfo.h"

namespace {

// Small, so the five pictures stay quick on two cores; quality 2 has shadows.
constexpr glm::ivec2 kSize{320, 180};
constexpr int kQuality = 2;
// llvmpipe on another CPU may round a few edges differently.
constexpr int kTolerance = 24;
constexpr double kAllowedShare = 0.01;

struct GameScreens : ::testing::Test {
  std::unique_ptr<rendertest::ConsoleGame> game;

  void SetUp() override {
    RENDER_TEST_NEEDS_GL();
    game = std::make_unique<rendertest::ConsoleGame>();
  }
  platform::Engine& engine() { return game->engine(); }

  // Console lines, one per line of `script`; every one must hold.
  void run(const std::string& script) { ASSERT_TRUE(game->run(script)); }
  void toBoard() {
    run(std::string(rendertest::kToHome) +
        "expect active /Canvas/Reward == false\n"
        "expect active /Canvas/Home == true");
  }
  // A mission with the scope up and zoomed in.
  void toScope(int mission = 1) {
    run("pref currentmission = " + std::to_string(mission) + "\n"
        "load Mission\n"
        "frames 2\n"
        "slider /HudCanvas/Controls/Zoom 16\n"
        "seconds 1\n"
        "expect active /HudCanvas/Scope/ScopeOverlay == true");
  }
  // The auto-player takes the mission's last shot; the bullet is returned
  // as it leaves, the victim's feet noted.
  game::Action_Bullet* flyTheLastShot(int mission) {
    run("pref currentmission = " + std::to_string(mission) + "\nload Mission\nframes 1");
    app::AutoPlayer player(engine());
    for (int frame = 0; frame < 40 * 30 && engine().scene()->componentsOfType<game::Action_Bullet>().empty(); ++frame) {
      player.step();
      engine().frame(platform::Time::kHeadlessFrame);
    }
    if (engine().scene()->componentsOfType<game::Action_Bullet>().empty()) return nullptr;
    if (game::Raycasting::targetparent) victimFeet = game::Raycasting::targetparent->transform().position();
    return engine().scene()->componentsOfType<game::Action_Bullet>().front();
  }
  // The first active object with the tag under a path.
  platform::SceneObject* firstTagged(const char* tag, const std::string& under) {
    for (platform::SceneObject* o : engine().scene()->findAllWithTag(tag))
      if (o->activeInHierarchy() && o->path().rfind(under, 0) == 0) return o;
    return nullptr;
  }
  platform::Vec3 victimFeet{0.0f};

  render::PixelImage draw(glm::ivec2 size = kSize) {
    return rendertest::offscreen()->draw(engine().scene(), kQuality, size, float(engine().time().time));
  }
  void expectReference(const std::string& name) {
    EXPECT_TRUE(rendertest::matchesReference(draw(), name, kTolerance, kAllowedShare));
  }
};

// How far from the middle of the picture the scope's window reaches along a
// direction: to the first of three black pixels in a row (the ring).
float windowReach(const render::PixelImage& picture, float degrees) {
  const float a = glm::radians(degrees);
  const glm::vec2 centre{float(picture.width()) * 0.5f, float(picture.height()) * 0.5f}, dir{std::cos(a), -std::sin(a)};
  int blackRun = 0;
  for (float r = 2; r < float(std::max(picture.width(), picture.height())); r += 0.5f) {
    const glm::vec2 p = centre + dir * r;
    if (p.x < 0 || p.y < 0 || p.x >= float(picture.width()) || p.y >= float(picture.height())) return r;
    const uint32_t texel = picture.at(int(p.x), int(p.y));
    const bool black = (texel >> 24) < 6 && ((texel >> 16) & 0xFFu) < 6 && ((texel >> 8) & 0xFFu) < 6;
    blackRun = black ? blackRun + 1 : 0;
    if (blackRun == 6) return r - 2.5f;
  }
  return 0;
}

TEST_F(GameScreens, MainMenuAndMissionBoard) {
  toBoard();
  expectReference("screen_menu.png");
  run("press /Canvas/Home/Buttons/Play\nframes 2\nexpect active /Canvas/Board == true");
  expectReference("screen_board.png");
}

TEST_F(GameScreens, MissionThroughTheScope) {
  toScope();
  expectReference("screen_scope.png");
}

// The view the browser's test compares its own picture of mission 13 with.
TEST_F(GameScreens, MissionThirteenThroughTheScope) {
  toScope(13);
  run(rendertest::readFixture("scope_mission13.txt"));
  expectReference("scope_mission13.png");
}

TEST_F(GameScreens, TheScopeIsRoundAtEveryScreenShape) {
  toScope();
  struct Shape {
    const char* name;
    glm::ivec2 size;
  } shapes[] = {
      {"screen_scope.png", {320, 180}},
      {"screen_scope_20x9.png", {400, 180}},
      {"screen_scope_4x3.png", {240, 180}},
      {"screen_scope_portrait.png", {180, 320}},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const render::PixelImage picture = draw(shape.size);
    EXPECT_TRUE(rendertest::matchesReference(picture, shape.name, kTolerance, kAllowedShare));
    // Off the reticle's lines and posts, every way out from the middle
    // meets the ring at the same distance.
    float nearest = 1e9f, farthest = 0;
    for (float degrees : {30.0f, 60.0f, 120.0f, 150.0f, 210.0f, 240.0f, 300.0f, 330.0f}) {
      const float reach = windowReach(picture, degrees);
      nearest = std::min(nearest, reach);
      farthest = std::max(farthest, reach);
    }
    const float shorter = float(std::min(shape.size.x, shape.size.y));
    EXPECT_LT(farthest / nearest, 1.05f) << "from " << nearest << " to " << farthest << " pixels";
    EXPECT_GT(nearest, shorter * 0.42f) << "a circle of the shorter side, less a margin";
    EXPECT_LT(farthest, shorter * 0.5f);
  }
}

TEST_F(GameScreens, BulletCameraInFlight) {
  run("pref currentmission = 1\nload Mission\nframes 1");
  // The auto-player aims as a person would; mission 1's only target is the
  // last, so its kill goes through the bullet camera.
  app::AutoPlayer player(engine());
  int frame = 0;
  for (; frame < 40 * 30 && engine().scene()->componentsOfType<game::Action_Bullet>().empty(); ++frame) {
    player.step();
    engine().frame(platform::Time::kHeadlessFrame);
  }
  ASSERT_FALSE(engine().scene()->componentsOfType<game::Action_Bullet>().empty()) << "no bullet after " << frame
                                                                                    << " frames";
  // Half way to the mark, in slowed time.
  game::Action_Bullet* bullet = engine().scene()->componentsOfType<game::Action_Bullet>().front();
  engine().frames(2);
  const float start = bullet->currentDistance();
  ASSERT_GT(start, 1.0f);
  int flying = 0;
  for (; flying < 2000 && bullet->currentDistance() > start * 0.5f; ++flying) engine().frame(platform::Time::kHeadlessFrame);
  ASSERT_LT(flying, 2000) << "the bullet never got half way";
  run("expect active /HudCanvas == false");
  expectReference("screen_bullet.png");
}

// Through the bullet camera to the impact: the impact camera keeps the
// victim's head and chest (the hit point) in the middle third of the
// picture, out of the victim's body and above the ground.
TEST_F(GameScreens, TheImpactCameraFramesHeadAndChest) {
  game::Action_Bullet* bullet = flyTheLastShot(1);
  ASSERT_NE(bullet, nullptr);
  int frame = 0;
  for (; frame < 40000 && !bullet->impacted(); ++frame) engine().frame(platform::Time::kHeadlessFrame);
  ASSERT_TRUE(bullet->impacted()) << "the bullet never struck";
  ASSERT_NE(game::Raycasting::targetparent, nullptr);
  victimFeet = game::Raycasting::targetparent->transform().position();  // where it was struck
  // Into the impact view, the body jolted and falling.
  engine().frames(12);
  auto* camera = engine().scene()->find("/Bullet/Round/ImpactCamera")->getComponent<platform::Camera>();
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(camera->object().activeInHierarchy());
  const render::CameraView view = render::CameraView::of(*camera, float(kSize.x) / float(kSize.y));
  auto* framing = camera->object().getComponent<game::NewEffectCamera>();
  ASSERT_NE(framing, nullptr);
  const platform::Vec3 hit = framing->hitPoint(), onScreen = view.project(hit);
  const platform::Vec3 head = view.project(victimFeet + platform::Vec3(0, 1.65f, 0));
  EXPECT_GT(onScreen.x, -1.0f / 3.0f) << "the hit point in the middle third, across";
  EXPECT_LT(onScreen.x, 1.0f / 3.0f);
  EXPECT_GT(onScreen.y, -1.0f / 3.0f) << "and up and down";
  EXPECT_LT(onScreen.y, 1.0f / 3.0f);
  EXPECT_GT(head.y, -1.0f / 3.0f) << "the head in the middle third";
  EXPECT_LT(head.y, 1.0f / 3.0f);
  const platform::Vec3 eye = camera->transform().position(), feet = victimFeet;
  EXPECT_GT(glm::length(eye - hit), 1.0f) << "out of the victim's body";
  EXPECT_GT(eye.y, feet.y + 0.4f) << "above the ground";
  expectReference("screen_impact.png");
}

// A head shot with the scope up in a mission of three targets: the first
// kill is instant, with the head mark and the head-shot banner.
TEST_F(GameScreens, AHeadShotKillShowsItsMarkAndBanner) {
  toScope(3);
  platform::SceneObject* head = firstTagged("head", "/Missions/Mission3/");
  ASSERT_NE(head, nullptr);
  auto* victim = head->getComponentInParent<game::CharacterGenericHandler>();
  ASSERT_NE(victim, nullptr);
  const platform::Vec3 centre = head->getComponent<platform::SphereCollider>()->center;
  auto aim = [&] {
    if (victim->object().activeInHierarchy())
      engine().scene()->find("/Player")->transform().lookAt(
          platform::Vec3(head->transform().localToWorld() * platform::Vec4(centre, 1.0f)));
  };
  aim();
  engine().frames(1);
  run("press /HudCanvas/Controls/FireButton");
  for (int i = 0; i < 40 && victim->object().activeInHierarchy(); ++i) {
    aim();
    engine().frame(platform::Time::kHeadlessFrame);
  }
  ASSERT_FALSE(victim->object().activeInHierarchy()) << "the target was not killed";
  engine().frames(3);
  run("expect active /HudCanvas/HitMarks/Head == true\n"
      "expect active /HudCanvas/HitMarks/Body == false\n"
      "expect active /HudCanvas/HeadShot == true");
  expectReference("screen_headshot.png");
}

TEST_F(GameScreens, TheFailureScreenSaysACivilianWasShot) {
  toScope(1);
  platform::SceneObject* civilian = firstTagged("pedestrian", "/Missions/Mission1/");
  ASSERT_NE(civilian, nullptr);
  engine().scene()->find("/Player")->transform().lookAt(civilian->transform().position());
  engine().frames(1);
  run("press /HudCanvas/Controls/FireButton");
  for (int i = 0; i < 40 * 20 && !engine().scene()->find("/ScreenCanvas/Failed")->activeInHierarchy(); ++i) {
    if (!civilian->destroyRequested()) engine().scene()->find("/Player")->transform().lookAt(civilian->transform().position());
    engine().frame(platform::Time::kHeadlessFrame);
  }
  run("expect active /ScreenCanvas/Failed == true\n"
      "expect active /ScreenCanvas/Failed/Box/CivilianIcon == true\n"
      "expect active /ScreenCanvas/Failed/Box/EscapedIcon == false");
  const std::string reason = engine().scene()->find("/ScreenCanvas/Failed/Box/Reason")->getComponent<platform::Text>()->text;
  EXPECT_NE(reason.find("civilian"), std::string::npos) << reason;
  expectReference("screen_failed_civilian.png");
}

TEST_F(GameScreens, CompletionScreen) {
  run("pref currentmission = 1\nload Mission\nframes 1\n"
      "static Raycasting.headShot = true\nframes 1\n"
      "static General.complete = true\nstatic General.damageOff = true\n"
      "seconds 5\n"
      "expect active /ScreenCanvas/Complete == true");
  expectReference("screen_complete.png");
}

}  // namespace
