// Opening the window without video gives a message, not a crash; the
// screenshot writes a PNG of the scene and refuses bad requests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "RenderFixture.h"
#include "render/frame/Screenshot.h"
#include "render/window/Window.h"

#include <SDL.h>

namespace {

// Runs in a fresh copy of the test program, where video has not been started.
void openWithoutVideo() {
  setenv("SDL_VIDEODRIVER", "nonexistent", 1);
  std::string error;
  auto window = render::Window::open({}, error);
  std::cerr << (window ? std::string("opened") : error) << "\n";
  std::exit(window ? 0 : 3);
}

// A window bigger than the screen (a size remembered from a larger one)
// is scaled down to fit, keeping its shape; one that fits stays as asked.
TEST(WindowTest, AWindowTooBigForTheScreenIsFittedKeepingItsShape) {
  struct Case {
    glm::ivec2 wanted, usable, expected;
  };
  for (const Case& c : {
           Case{{1280, 720}, {1920, 1080}, {1280, 720}},  // fits
           Case{{1920, 1080}, {1920, 1080}, {1920, 1080}},  // just fits
           Case{{720, 1280}, {1280, 720}, {405, 720}},     // upright on a wide screen
           Case{{1920, 1080}, {1280, 720}, {1280, 720}},   // same shape, smaller screen
           Case{{3000, 800}, {1600, 900}, {1600, 426}},    // too wide only
           Case{{1280, 720}, {0, 0}, {1280, 720}},         // no screen known
       }) {
    SCOPED_TRACE(testing::Message() << c.wanted.x << "x" << c.wanted.y << " on " << c.usable.x << "x" << c.usable.y);
    EXPECT_EQ(render::fitOnScreen(c.wanted, c.usable), c.expected);
  }
}

TEST(WindowTest, NoVideoDriverIsAClearErrorNotACrash) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(openWithoutVideo(), ::testing::ExitedWithCode(3), "cannot start video: .*nonexistent.*xvfb-run");
}

struct ScreenshotTest : ::testing::Test, rendertest::SceneEngine {
  // One folder per test: ctest runs the cases of this fixture side by side.
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 (std::string("sniper_render_screenshot_") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override {
    RENDER_TEST_NEEDS_GL();
    std::filesystem::create_directories(folder);
    load(R"([{"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "clearColor": [1, 0, 0, 1]}]},
             {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
               {"name": "Box", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "size": [0, 0]},
                                              {"type": "Image", "color": [0, 0, 1, 1]}]}]}])");
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(ScreenshotTest, WritesThePictureOfTheSceneAfterTheFramesAsked) {
  const std::string file = (folder / "shot.png").string();
  const uint64_t before = engine.time().frameCount;
  ASSERT_EQ(render::runScreenshot(engine, file, 5, 200, 100), 0);
  EXPECT_EQ(engine.time().frameCount, before + 5);
  render::PixelImage picture;
  std::string error;
  ASSERT_TRUE(render::PixelImage::loadPng(file, picture, error)) << error;
  ASSERT_EQ(picture.width(), 200);
  ASSERT_EQ(picture.height(), 100);
  EXPECT_EQ(picture.at(20, 50), 0x0000FFFFu);   // the left half: the blue image
  EXPECT_EQ(picture.at(180, 50), 0xFF0000FFu);  // the right half: the camera's clear colour

  // The screenshot had a context of its own; the test's renderer still draws the same in its own.
  const render::PixelImage again = rendertest::offscreen()->draw(engine.scene(), 0, {200, 100});
  EXPECT_EQ(render::PixelImage::compare(picture, again, 0).differingPixels, 0);
}

TEST_F(ScreenshotTest, AClosedWindowIsKeptForTheNextOne) {
  std::string error;
  render::WindowOptions hidden;
  hidden.visible = false;
  auto first = render::Window::open(hidden, error);
  ASSERT_TRUE(first) << error;
  SDL_Window* handle = first->handle();
  auto second = render::Window::open(hidden, error);
  ASSERT_TRUE(second) << error;
  EXPECT_NE(second->handle(), handle);  // two at once are two windows
  first.reset();
  auto third = render::Window::open(hidden, error);
  ASSERT_TRUE(third) << error;
  EXPECT_EQ(third->handle(), handle);
  EXPECT_FALSE(third->renderer().empty());
}

TEST_F(ScreenshotTest, BadRequestsAreRefusedWithAReasonAndWriteNothing) {
  struct Case {
    std::string file;
    render::ScreenshotOptions options;
    std::string reason;
  };
  const Case cases[] = {
      {(folder / "a.png").string(), {0, 0, 100}, "size"},
      {(folder / "b.png").string(), {0, 100, 99999}, "size"},
      {(folder / "c.png").string(), {-1, 100, 100}, "negative"},
      {(folder / "missing" / "d.png").string(), {0, 100, 100}, "cannot write"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(render::Screenshot::write(engine, c.file, c.options, error)) << c.file;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(c.file)) << c.file;
  }
}

}  // namespace
