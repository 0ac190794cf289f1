// The scope's one-pass picture: when it may stand for the copy through the
// window and the scope's sprites, and what it draws instead (the lens round
// every texel that is not the plain surround, the box round what the layer
// draws under the picture). Its pictures are the scope references of
// GameScreensTest and WeatherPictureTest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RenderFixture.h"
#include "render/frame/ScopePass.h"
#include "render/scene/ViewMask.h"
#include "render/text/Font.h"
#include "render/ui/ScopePicture.h"
#include "render/ui/SpriteLibrary.h"
#include "render/ui/UiPainter.h"

namespace {

using platform::Vec2;

TEST(ScopePassTest, EveryScopePictureIsPlainBlackBeyondItsLensEdge) {
  render::SpriteLibrary sprites;
  for (int look = 0; look < 8; ++look) {
    const std::string name = "scope" + std::to_string(look);
    const render::PlainEdge edge = sprites.plainBeyond(name);
    EXPECT_EQ(edge.color, 0x000000FFu) << name;
    // Past the lens edge, short of the picture's own edge.
    EXPECT_GT(edge.radius, render::ScopePicture::kWindow + 0.02f) << name;
    EXPECT_LT(edge.radius, 0.99f) << name;
    const render::PixelImage& picture = *sprites.find(name);
    const int n = picture.width();
    for (int i = 0; i < 64; ++i) {  // the ring just beyond it, all round
      const float a = 6.2831853f * float(i) / 64.0f, r = edge.radius + 0.002f;
      const int x = int((std::cos(a) * r + 1.0f) * 0.5f * float(n)), y = int((std::sin(a) * r + 1.0f) * 0.5f * float(n));
      EXPECT_EQ(picture.at(std::clamp(x, 0, n - 1), std::clamp(y, 0, n - 1)), edge.color) << name << " at " << i;
    }
  }
  EXPECT_EQ(sprites.plainBeyond("button").radius, 0.0f);  // clear corners
  EXPECT_EQ(sprites.plainBeyond("no-such-picture").radius, 0.0f);
}

struct ScopePassPlan : ::testing::Test, rendertest::SceneEngine {
  static render::Font& font() {
    static std::string error;
    static std::unique_ptr<render::Font> f = render::Font::loadDefault(error);
    return *f;
  }
  render::SpriteLibrary sprites;
  render::UiPainter painter{font(), sprites};
};

std::string canvas(const char* name, int order, const std::string& children) {
  return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": )" +
         std::to_string(order) + "}], \"children\": [" + children + "]}";
}
std::string picture(const char* name, const char* rect, const char* sprite, const char* color = "[1, 1, 1, 1]") {
  return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "UiRect", )" + rect +
         R"(}, {"type": "Image", "color": )" + color + R"(, "sprite": ")" + sprite +
         R"(", "preserveAspect": true, "extendEdges": true}]})";
}
const char* const kFull = R"("anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0])";
const char* const kMiddle = R"("anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "size": [72, 72])";
const char* const kCorner = R"("anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "size": [150, 150])";
const char* const kBig = R"("anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "size": [600, 400])";

TEST_F(ScopePassPlan, TakenOnlyWhenItDrawsWhatTheSpritesWould) {
  const std::string scope = picture("Scope", kFull, "scope3");
  const std::string crosshair = picture("Crosshair", kMiddle, "crosshair");
  struct Case {
    const char* what;
    std::string scene;
    bool taken;
    bool under = false;
  };
  const Case cases[] = {
      {"the scope alone", "[" + canvas("Hud", 0, scope) + "]", true},
      {"buttons drawn over it", "[" + canvas("Hud", 0, scope + "," + picture("Fire", kCorner, "circle")) + "]", true},
      {"a crosshair under it", "[" + canvas("Hud", 0, crosshair + "," + scope) + "]", true, true},
      {"a big panel under it", "[" + canvas("Hud", 0, picture("Panel", kBig, "panel") + "," + scope) + "]", false},
      {"a canvas below drawing", "[" + canvas("Back", 0, crosshair) + "," + canvas("Hud", 1, scope) + "]", false},
      {"a see-through scope", "[" + canvas("Hud", 0, picture("Scope", kFull, "scope3", "[1, 1, 1, 0.5]")) + "]", false},
      {"no scope", "[" + canvas("Hud", 0, crosshair) + "]", false},
  };
  for (const Case& c : cases) {
    load(c.scene);
    const auto layers = painter.paint(scene(), {1280, 720});
    const auto plan = render::ScopePass::plan(layers, {1280, 720}, sprites);
    ASSERT_EQ(plan.has_value(), c.taken) << c.what;
    if (!c.taken) continue;
    EXPECT_EQ(plan->surround, platform::Vec4(0, 0, 0, 1)) << c.what;
    EXPECT_EQ(plan->lens.size(), size_t(render::ViewMask::kSides) * 3) << c.what;
    if (!c.under) {
      EXPECT_EQ(plan->under, glm::ivec4(0)) << c.what;
      continue;
    }
    // The crosshair's 72 pixels in the middle of the screen, a pixel to spare.
    EXPECT_LE(plan->under.x, 604) << c.what;
    EXPECT_LE(plan->under.y, 324) << c.what;
    EXPECT_GE(plan->under.x + plan->under.z, 676) << c.what;
    EXPECT_GE(plan->under.y + plan->under.w, 396) << c.what;
    EXPECT_LT(plan->under.z * plan->under.w, 80 * 80) << c.what;
  }
}

// The lens reaches every texel that is not the plain surround and stays
// inside the picture (so the surround the pass clears round it is the
// picture's own); cut into cells, every such texel is drawn once, the view
// alone only where the picture is clear, its vignette worked out only where
// it is the vignette alone; the bounds the cameras draw in hold what shows
// the view.
TEST_F(ScopePassPlan, TheLensHoldsEveryTexelOfThePictureButItsSurround) {
  load("[" + canvas("Hud", 0, picture("Scope", kFull, "scope3")) + "]");
  for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(1920, 1080), glm::ivec2(720, 1280)}) {
    const auto layers = painter.paint(scene(), Vec2(screen));
    const auto plan = render::ScopePass::plan(layers, screen, sprites);
    ASSERT_TRUE(plan) << screen.x;
    const float edge = sprites.plainBeyond("scope3").radius;
    // The picture's square, in device coordinates, from its 0..1 mapping.
    const Vec2 lo{plan->pictureRect.x * 2 - 1, (plan->pictureRect.y + 1.0f / plan->pictureRect.w) * 2 - 1};
    const Vec2 size{2.0f / plan->pictureRect.z, -2.0f / plan->pictureRect.w};
    const Vec2 centre = lo + size * 0.5f;
    auto within = [](const std::vector<Vec2>& triangles, Vec2 p) {
      for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vec2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        auto side = [](Vec2 u, Vec2 v, Vec2 q) { return (v.x - u.x) * (q.y - u.y) - (v.y - u.y) * (q.x - u.x); };
        const float d0 = side(a, b, p), d1 = side(b, c, p), d2 = side(c, a, p);
        if ((d0 >= -1e-6f && d1 >= -1e-6f && d2 >= -1e-6f) || (d0 <= 1e-6f && d1 <= 1e-6f && d2 <= 1e-6f)) return true;
      }
      return false;
    };
    auto inside = [&](Vec2 p) { return within(plan->lens, p); };
    for (int i = 0; i < 90; ++i) {
      const float a = 6.2831853f * float(i) / 90.0f;
      const Vec2 dir{std::cos(a), std::sin(a)};
      EXPECT_TRUE(inside(centre + dir * size * 0.5f * edge)) << screen.x << " at " << i;
    }
    for (Vec2 p : plan->lens) {
      EXPECT_LE(std::abs(p.x - centre.x), size.x * 0.5f + 1e-4f) << screen.x;
      EXPECT_LE(std::abs(p.y - centre.y), size.y * 0.5f + 1e-4f) << screen.x;
    }
    // Cut into cells: every texel but the surround lies in one of them; the
    // view alone only where the picture is clear, the worked-out vignette
    // only where the picture is that vignette.
    ASSERT_FALSE(plan->seen.empty()) << screen.x;
    ASSERT_FALSE(plan->band.empty()) << screen.x;
    const render::PixelImage& texels = *sprites.find("scope3");
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const Vec2 uv{(float(x) + 0.5f) / 64.0f, (float(y) + 0.5f) / 64.0f};  // v down
        const Vec2 p{lo.x + uv.x * size.x, lo.y + (1.0f - uv.y) * size.y};
        const uint32_t texel = texels.at(int(uv.x * float(texels.width())), int(uv.y * float(texels.height())));
        const bool seen = within(plan->seen, p), band = within(plan->band, p), mixed = within(plan->mixed, p);
        EXPECT_LE(int(seen) + int(band) + int(mixed), 1) << screen.x << " at " << x << "," << y;
        if (texel != 0x000000FFu) {
          EXPECT_TRUE(seen || band || mixed) << screen.x << " at " << x << "," << y;
        }
        if (seen) {
          EXPECT_EQ(texel & 0xFFu, 0u) << screen.x << " at " << x << "," << y;
        }
        if (band) {
          // At the texel's own centre, as the picture was drawn.
          const float n = float(texels.width());
          const float d = std::hypot((std::floor(uv.x * n) + 0.5f) / n * 2 - 1, (std::floor(uv.y * n) + 0.5f) / n * 2 - 1);
          EXPECT_EQ(texel & 0xFFFFFF00u, 0u) << screen.x << " at " << x << "," << y;
          EXPECT_NEAR(float(texel & 0xFFu), render::ScopePicture::vignette(d) * 255.0f, 3.0f)
              << screen.x << " at " << x << "," << y;
        }
      }
    const glm::ivec4 shown = render::ScopePass::boundsIn(plan->lens, screen);
    for (Vec2 p : plan->seen) {
      const Vec2 pixel = (p * 0.5f + 0.5f) * Vec2(screen);
      EXPECT_GE(pixel.x, float(shown.x)) << screen.x;
      EXPECT_LE(pixel.x, float(shown.x + shown.z)) << screen.x;
      EXPECT_GE(pixel.y, float(shown.y)) << screen.x;
      EXPECT_LE(pixel.y, float(shown.y + shown.w)) << screen.x;
    }
  }
}

}  // namespace
