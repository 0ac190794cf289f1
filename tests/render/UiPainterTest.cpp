// The 2D layer as it would be drawn: anchored layout at any screen size,
// image fills, tints, panel fades, transforms, text colours and sliders.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/services/DebugLog.h"
#include "platform/ui/AnimatedPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "render/text/Font.h"
#include "render/ui/SpriteLibrary.h"
#include "render/ui/UiDrawList.h"
#include "render/ui/UiPainter.h"

namespace {

using platform::Vec2;
using platform::Vec4;

// Builds small canvases from JSON, paints them without a window and checks the vertices, batches
// and occluders that would be drawn. A UiPainterTest loads a canvas, may step the engine or change
// a component, then paints and reads the first layer. Those reads count on quads coming in scene
// order with four vertices each, starting at the lower left and going round by the lower right,
// with y upwards. The sprite library and the draw list are also tested on their own, without an
// engine. Box gathers the extent of a set of points.
struct Box {
  // Inside out to begin with, so the first point sets both corners.
  Vec2 min{1e9f}, max{-1e9f};
};

// The second base brings the engine along with load(), scene() and get(), which the tests call as
// their own.
struct UiPainterTest : ::testing::Test, rendertest::SceneEngine {
  static render::Font& font() {
    // Declared before the font, whose loading writes to it. Both are made once and shared by the
    // tests.
    static std::string error;
    static std::unique_ptr<render::Font> f = render::Font::loadDefault(error);
    return *f;
  }
  render::SpriteLibrary sprites;
  // Must stay below sprites: members are made in the order they are declared, and the painter is
  // given the library.
  render::UiPainter painter{font(), sprites};

  // Takes the children as the text of a JSON array. Tests call it again in loops and still expect
  // a single layer, so a load has to replace the scene before it. At the default paint size, which
  // is the reference resolution, one canvas unit is one pixel.
  void loadCanvas(const std::string& children) {
    load(R"([{"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}], "children": )" +
         children + "}]");
  }
  std::vector<render::UiLayer> paint(Vec2 screen = {1280, 720}) { return painter.paint(scene(), screen); }
  static Box bounds(const render::UiDrawList& list) {
    Box b;
    for (const auto& v : list.vertices()) {
      b.min = glm::min(b.min, v.position);
      b.max = glm::max(b.max, v.position);
    }
    return b;
  }
};

// Both rect and extra are pasted in as raw JSON. The rect follows a comma already written here, so
// it starts with a field, while extra comes after the colour and has to bring its own leading
// comma.
std::string image(const char* name, const char* rect, const char* extra = "") {
  return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "UiRect", )" + rect +
         R"(}, {"type": "Image", "color": [1, 0.5, 0.25, 1])" + extra + "}]}";
}

TEST_F(UiPainterTest, AnchorsKeepElementsAtTheirCornersOnAnyScreen) {
  // A size is added to the span between the anchors. The bar's anchors are the full width apart,
  // so its width of 0 means the whole canvas; the corner image has both anchors on one point, so
  // its size is its own.
  loadCanvas("[" + image("Corner", R"("anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "position": [-10, 10], "size": [100, 50])") +
             "," + image("Bar", R"("anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 40])") + "]");
  for (Vec2 screen : {Vec2(1280, 720), Vec2(800, 600), Vec2(2560, 1080)}) {
    const auto layers = paint(screen);
    ASSERT_EQ(layers.size(), 1u);
    const Vec2 canvas = layers[0].canvasSize;
    EXPECT_NEAR(layers[0].pixelsPerUnit * canvas.x, screen.x, 0.5f);
    // The layers are held in a variable because v refers into them.
    const auto& v = layers[0].list.vertices();
    // Two plain pictures of one quad each: vertices 0 to 3 are the corner image, 4 to 7 the bar.
    ASSERT_EQ(v.size(), 8u);
    // The corner image: its lower right corner 10 units in from the screen's.
    EXPECT_NEAR(v[1].position.x, canvas.x - 10, 1e-3f) << screen.x;
    EXPECT_NEAR(v[1].position.y, 10, 1e-3f);
    EXPECT_NEAR(v[2].position.x - v[0].position.x, 100, 1e-3f);
    // The bar: stretched across the top whatever the width.
    EXPECT_NEAR(v[4].position.x, 0, 1e-3f);
    EXPECT_NEAR(v[5].position.x, canvas.x, 1e-3f);
    EXPECT_NEAR(v[6].position.y, canvas.y, 1e-3f);
  }
}

TEST_F(UiPainterTest, FillAmountCutsTheImageByItsMethod) {
  struct Case {
    int method;
    float fill;
    Box expected;  // in the 100 x 100 element at the canvas origin
  };
  // The test compares bounds alone, so the turning fills stop at quarters, where the piece left is
  // itself a rectangle. The last case shows that a full image is whole under another method too.
  const Case cases[] = {
      {0, 0.25f, {{0, 0}, {25, 100}}},   // horizontal, from the left
      {1, 0.4f, {{0, 0}, {100, 40}}},    // vertical, from the bottom
      {4, 0.25f, {{0, 0}, {50, 50}}},    // a quarter turn from the bottom, clockwise: the lower left quarter
      {4, 0.5f, {{0, 0}, {50, 100}}},    // half a turn: the left half
      {2, 1.0f, {{0, 0}, {100, 100}}},   // full: the whole rectangle
  };
  for (const Case& c : cases) {
    // The pointer from c_str() stays good to the end of this statement, by when image() has copied
    // the text into its result.
    loadCanvas("[" +
               image("Fill", R"("anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [100, 100])",
                     (R"(, "fillMethod": )" + std::to_string(c.method) + R"(, "fillAmount": )" + std::to_string(c.fill)).c_str()) +
               "]");
    const Box b = bounds(paint()[0].list);
    EXPECT_NEAR(b.min.x, c.expected.min.x, 0.5f) << c.method << " " << c.fill;
    EXPECT_NEAR(b.min.y, c.expected.min.y, 0.5f) << c.method << " " << c.fill;
    EXPECT_NEAR(b.max.x, c.expected.max.x, 0.5f) << c.method << " " << c.fill;
    EXPECT_NEAR(b.max.y, c.expected.max.y, 0.5f) << c.method << " " << c.fill;
  }
  loadCanvas("[" + image("Empty", R"("size": [100, 100])", R"(, "fillAmount": 0)") + "]");
  // Nothing filled means no geometry at all, though the layer itself is still returned.
  EXPECT_TRUE(paint()[0].list.empty());
}

TEST_F(UiPainterTest, TintsFadesAndHiddenObjects) {
  loadCanvas(R"([
    {"name": "Off", "components": [{"type": "UiRect"}, {"type": "Image", "color": [1, 1, 1, 1]},
                                   {"type": "Button", "interactable": false}]},
    {"name": "Gone", "active": false, "components": [{"type": "UiRect"}, {"type": "Image"}]},
    {"name": "Panel", "components": [{"type": "UiRect"}, {"type": "AnimatedPanel", "duration": 0.5}],
     "children": [{"name": "Inside", "components": [{"type": "UiRect"}, {"type": "Image", "color": [0, 0, 1, 1]}]}]}])");
  auto* panel = get<platform::AnimatedPanel>("/Canvas/Panel");
  // The fade runs on engine time, so it moves on with the frames stepped below and not with
  // paint().
  panel->hide();
  engine.frames(10);  // 0.25 of 0.5 s: half way out
  auto layers = paint();
  const auto& v = layers[0].list.vertices();
  // One quad for the disabled button's picture and one for the picture inside the panel. The panel
  // has no Image of its own, so it adds none.
  ASSERT_EQ(v.size(), 8u);  // the hidden object draws nothing
  EXPECT_EQ(v[0].color, Vec4(0.78f, 0.78f, 0.78f, 0.5f));  // the disabled tint
  // Wide limits, because half of the time need not mean exactly half of the fade or of the
  // shrinking.
  EXPECT_GT(v[4].color.a, 0.2f);
  EXPECT_LT(v[4].color.a, 0.8f);
  // Vertices 4 and 6 are opposite corners of the inner picture, so their distance in x is its
  // width.
  EXPECT_LT(v[6].position.x - v[4].position.x, 99);  // the panel shrinks as it fades
  EXPECT_GT(v[6].position.x - v[4].position.x, 85);
  // At 0.025 s a frame this makes 22 frames or 0.55 s, past the panel's 0.5 s.
  engine.frames(12);
  EXPECT_EQ(paint()[0].list.vertices().size(), 4u);  // gone once hidden
}

TEST_F(UiPainterTest, TransformScaleAndRotationTurnAboutThePivot) {
  loadCanvas(R"([{"name": "Spin", "rotation": [0, 0, 90], "scale": [2, 1, 1],
                  "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0.5],
                                  "position": [100, 100], "size": [40, 20]}, {"type": "Image"}]}])");
  // The order matters: turning first would make 40 x 20 into 20 x 40, and doubling its width then
  // gives 40 x 40.
  const Box b = bounds(paint()[0].list);
  // 80 x 20 after the scale, standing upright after a quarter turn, centred on the pivot.
  EXPECT_NEAR(b.max.x - b.min.x, 20, 1e-3f);
  EXPECT_NEAR(b.max.y - b.min.y, 80, 1e-3f);
  EXPECT_NEAR((b.min.x + b.max.x) / 2, 100, 1e-3f);
  EXPECT_NEAR((b.min.y + b.max.y) / 2, 100, 1e-3f);
}

TEST_F(UiPainterTest, TextIsDrawnFromTheFontAtlasInItsRunColours) {
  loadCanvas(R"([{"name": "Label", "components": [{"type": "UiRect", "size": [400, 60]},
                  {"type": "Text", "text": "go <color=red>now</color>", "fontSize": 30, "color": [0, 1, 0, 1]}]}])");
  const auto layers = paint({2560, 1440});  // twice the reference: text baked at 60 px
  const auto& list = layers[0].list;
  // Colour is held by the vertices, so a change of colour in the middle of the text does not start
  // a new batch.
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_EQ(list.batches()[0].texture.kind, render::UiTexture::kFont);
  // The font size of 30 times the two pixels in each canvas unit.
  EXPECT_EQ(list.batches()[0].texture.font->pixelSize, 60);
  // The text is "go now" once the tags are gone: five letters with a quad each, and a space
  // without one.
  ASSERT_EQ(list.vertices().size(), 5u * 4u);
  EXPECT_EQ(list.vertices()[0].color, Vec4(0, 1, 0, 1));
  // Vertex 19 is the last corner of the w, inside the red run; vertex 0 belongs to the g, in the
  // label's own green.
  EXPECT_EQ(list.vertices()[19].color, Vec4(1, 0, 0, 1));
}

TEST_F(UiPainterTest, SliderHandleFollowsItsValue) {
  loadCanvas(R"([{"name": "Zoom", "components": [
      {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [220, 20]},
      {"type": "Slider", "minValue": 5, "maxValue": 30, "value": 5}]}])");
  // Paints anew at each call, since the vertices are a picture of the moment and do not follow
  // setValue().
  auto handleCentre = [&] {
    const auto layers = paint();
    const auto& v = layers[0].list.vertices();
    const size_t h = v.size() - 4;  // the handle is drawn last
    // Corners h and h + 2 are opposite, so the mean of their x is the middle of the handle.
    return (v[h].position.x + v[h + 2].position.x) / 2;
  };
  EXPECT_NEAR(handleCentre(), 10, 1e-3f);  // half a handle in from the left end
  get<platform::Slider>("/Canvas/Zoom")->setValue(30);
  EXPECT_NEAR(handleCentre(), 210, 1e-3f);
  get<platform::Slider>("/Canvas/Zoom")->setValue(17.5f);
  // The handle's centre travels from 10 to 210. The value 17.5 is (17.5 - 5) / (30 - 5) = 0.5 of
  // the range, so it sits at 10 + 0.5 * 200 = 110.
  EXPECT_NEAR(handleCentre(), 110, 1e-3f);
}

TEST(SpriteLibraryTest, RefusesNamesThatLeaveTheFolderAndDrawsBuiltIns) {
  for (const char* bad : {"../secret", "a/b", ".hidden", "", "x\\y"}) EXPECT_FALSE(render::SpriteLibrary::validName(bad)) << bad;
  // Dots, digits and underscores are fine within a name; it is a leading dot that is refused.
  EXPECT_TRUE(render::SpriteLibrary::validName("scope_3.v2"));
  // With no folder to read from, the pictures found below are the ones the library draws itself,
  // so the test needs no art on disk.
  render::SpriteLibrary library("/nonexistent");
  EXPECT_EQ(library.find("../../etc/passwd"), nullptr);
  // A refused name looks like a missing picture to the caller; the reason is kept in problems().
  EXPECT_NE(library.problems().find("refused"), std::string::npos);
  const render::PixelImage* circle = library.find("circle");
  ASSERT_NE(circle, nullptr);
  // The lowest byte of a pixel is its alpha, so 0x000000FF further down is solid black and not
  // clear.
  EXPECT_EQ(circle->at(32, 32) & 0xFF, 0xFFu);  // solid in the middle
  EXPECT_EQ(circle->at(0, 0) & 0xFF, 0u);       // clear in the corner
  const render::PixelImage* scope = library.find("scope3");
  ASSERT_NE(scope, nullptr);
  EXPECT_EQ(scope->at(2, 2), 0x000000FFu);  // black round the window
  EXPECT_EQ(library.find("no-such-picture"), nullptr);  // a flat rectangle
}

// Only a solid, whole, untransformed picture with solid pixels round a
// window hides the 3D view under it.
TEST_F(UiPainterTest, SolidRingPicturesHideTheViewUnderThem) {
  // Anchored to all four corners with nothing added, so the picture covers the canvas at any size.
  const char* full = R"("anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0])";
  struct Case {
    const char* what;
    std::string object;
    bool hides;
    bool round = false;
  };
  // Here extra goes in at the level of the object, beside its name, which is where rotation and
  // scale belong. It needs its own leading comma.
  auto scope = [&](const char* extra, const char* sprite = "scope", const char* name = "Scope") {
    return std::string(R"({"name": ")") + name + R"(")" + extra + R"(, "components": [{"type": "UiRect", )" + full +
           R"(}, {"type": "Image", "color": [0, 0, 0, 1], "sprite": ")" + sprite + R"("}]})";
  };
  // Each refused case differs from the first in one thing, so a failure points at the condition
  // that was lost. The grown scope would still cover the screen and is refused all the same: being
  // scaled is enough.
  const Case cases[] = {
      {"black scope over the screen", scope(""), true},
      {"another reticle", scope("", "scope5"), true},
      {"kept round, its edge filling the screen",
       R"({"name": "Scope", "components": [{"type": "UiRect", )" + std::string(full) +
           R"(}, {"type": "Image", "color": [1, 1, 1, 1], "sprite": "scope3", "preserveAspect": true,
               "extendEdges": true}]})",
       true, true},
      {"turned", scope(R"(, "rotation": [0, 0, 30])"), false},
      {"grown", scope(R"(, "scale": [1.5, 1.5, 1])"), false},
      {"picture with clear corners", scope("", "button"), false},
      {"flat rectangle", scope("", "no-such-picture"), false},
      {"half see-through",
       R"({"name": "Scope", "components": [{"type": "UiRect", )" + std::string(full) +
           R"(}, {"type": "Image", "color": [0, 0, 0, 0.5], "sprite": "scope"}]})",
       false},
      {"half filled",
       R"({"name": "Scope", "components": [{"type": "UiRect", )" + std::string(full) +
           R"(}, {"type": "Image", "color": [0, 0, 0, 1], "sprite": "scope", "fillAmount": 0.5}]})",
       false},
  };
  for (const Case& c : cases) {
    loadCanvas("[" + c.object + "]");
    const auto layers = paint();
    ASSERT_EQ(layers.size(), 1u) << c.what;
    ASSERT_EQ(layers[0].occluders.size(), c.hides ? 1u : 0u) << c.what;
    // The refused cases have no occluder to measure.
    if (!c.hides) continue;
    const render::UiOccluder& o = layers[0].occluders[0];
    // Kept round, the picture is a square of the screen's height; its black
    // edge reaches out over the rest of the screen.
    EXPECT_NEAR(o.rect.width() * layers[0].pixelsPerUnit, c.round ? 720 : 1280, 0.5f) << c.what;
    EXPECT_NEAR(o.rect.height() * layers[0].pixelsPerUnit, 720, 0.5f) << c.what;
    // The picture's own rectangle and what its edge covers are kept apart. They are the same 1280
    // x 720 for the stretched scopes, but for the round one rect is 720 x 720 and outer() alone
    // reaches the sides of the screen.
    EXPECT_NEAR(o.outer().width() * layers[0].pixelsPerUnit, 1280, 0.5f) << c.what;
    EXPECT_NEAR(o.outer().height() * layers[0].pixelsPerUnit, 720, 0.5f) << c.what;
    // The window is 0.94 of the half size; the ring starts a little outside it.
    EXPECT_GT(o.windowRadius, 0.94f) << c.what;
    EXPECT_LT(o.windowRadius, 0.97f) << c.what;
  }
}

// A backdrop cropped to fill keeps the picture's proportions at every
// screen shape (the moon stays round), covers the whole screen and keeps its
// focus in view; stretched, it does not keep them.
TEST_F(UiPainterTest, ACroppedBackdropKeepsItsProportionsAndItsFocusAtEveryShape) {
  const char* full = R"("anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0])";
  const float pictureAspect = 2.0f;  // region-abandoned is 512 x 256
  for (bool crop : {true, false}) {
    loadCanvas("[" + image("Backdrop", full, crop ? R"(, "sprite": "region-abandoned", "preserveAspect": true,
        "cropToFill": true, "cropFocus": [0.82, 0.79])" : R"(, "sprite": "region-abandoned")") + "]");
    // The picture is 2 wide to 1 high. The first three screens are narrower than that and lose its
    // sides; the last, at 3.33, is wider and loses rows instead.
    for (Vec2 screen : {Vec2(1280, 720), Vec2(720, 1280), Vec2(960, 720), Vec2(2400, 720)}) {
      const auto layers = paint(screen);
      ASSERT_EQ(layers.size(), 1u);
      const render::UiDrawList& list = layers[0].list;
      ASSERT_FALSE(list.vertices().empty());
      // The same Box serves for picture coordinates, which show how much of the picture is in
      // view.
      Box pos = bounds(list), uv;
      for (const auto& v : list.vertices()) uv.min = glm::min(uv.min, v.uv), uv.max = glm::max(uv.max, v.uv);
      const Vec2 canvas = layers[0].canvasSize;
      EXPECT_NEAR(pos.min.x, 0, 0.01f);
      EXPECT_NEAR(pos.min.y, 0, 0.01f);
      EXPECT_NEAR(pos.max.x, canvas.x, 0.01f);
      EXPECT_NEAR(pos.max.y, canvas.y, 0.01f);
      // Screen units per whole picture, across and up: equal when kept in proportion.
      const float across = (pos.max.x - pos.min.x) / (uv.max.x - uv.min.x);
      const float up = (pos.max.y - pos.min.y) / (uv.max.y - uv.min.y);
      // Comes to 1 when the picture keeps its shape. Cropped at 1280 x 720, the full height and
      // 0.889 of the width are in view, so across is 1280 / 0.889 = 1440, up is 720, and 1440 /
      // (720 * 2) = 1.
      const float shape = across / (up * pictureAspect);
      if (crop) {
        EXPECT_NEAR(shape, 1, 0.01f) << screen.x << "x" << screen.y;
        // A portrait screen is the hard case: at 720 x 1280 just 0.28 of the width is in view. A
        // crop about the middle would end at 0.64 and lose the focus at 0.82, so the window has to
        // move with cropFocus.
        EXPECT_GT(0.82f, uv.min.x + 0.05f) << "the moon in view " << screen.x << "x" << screen.y;
        EXPECT_LT(0.82f, uv.max.x - 0.05f) << "the moon in view " << screen.x << "x" << screen.y;
      } else if (screen.x / screen.y < 1.9f || screen.x / screen.y > 2.1f) {
        // Near 2 to 1, stretching hardly shows, so such screens are left out. Of the shapes used,
        // 1280 x 720 comes closest: 1.78 / 2 = 0.89, barely over the 0.1 asked for.
        EXPECT_GT(std::abs(shape - 1), 0.1f) << "stretched " << screen.x << "x" << screen.y;
      }
    }
  }
}

TEST_F(UiPainterTest, SolidStretchesAreDrawnFlatAndUnblendedOnlyWhenThePictureIsOpaque) {
  const char* full = R"("anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0])";
  struct Case {
    const char* what;
    const char* image;  // the Image component's fields
    bool flat;
  };
  // The small circle has full alpha in its tint but is drawn whole from its picture, so no part of
  // it turns flat.
  const Case cases[] = {
      {"opaque scope", R"("color": [0.5, 1, 1, 1], "sprite": "scope")", true},
      {"half see-through scope", R"("color": [0, 0, 0, 0.5], "sprite": "scope")", false},
      {"opaque small picture", R"("color": [1, 1, 1, 1], "sprite": "circle")", false},
  };
  for (const Case& c : cases) {
    loadCanvas(R"([{"name": "Scope", "components": [{"type": "UiRect", )" + std::string(full) +
               R"(}, {"type": "Image", )" + c.image + "}]}]");
    const auto layers = paint();
    ASSERT_EQ(layers.size(), 1u) << c.what;
    const render::UiDrawList& list = layers[0].list;
    bool flat = false, sampled = false;
    for (const render::UiBatch& b : list.batches()) {
      sampled = sampled || b.texture.kind == render::UiTexture::kSprite;
      // Holds both ways: a flat batch in these scenes is unblended, and a batch that samples the
      // picture never is.
      EXPECT_EQ(b.opaque, b.texture.kind == render::UiTexture::kWhite) << c.what;
      if (!b.opaque) continue;
      flat = true;
      // A batch owns a run of indices, not of vertices, so its corners are found through the index
      // list. The first case is tinted 0.5, 1, 1, which leaves the ring's black as it was.
      for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i)
        EXPECT_EQ(list.vertices()[list.indices()[i]].color, Vec4(0, 0, 0, 1)) << c.what << ": the ring's own black";
    }
    EXPECT_EQ(flat, c.flat) << c.what;
    EXPECT_TRUE(sampled) << c.what << ": the edges and the reticle keep the picture";
  }
}

TEST(UiDrawListTest, OnlyFlatQuadsWithFullAlphaSkipBlending) {
  const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Vec2 uvs[4] = {};
  render::UiDrawList list;
  list.addQuad(corners, uvs, {1, 0, 0, 1}, {});
  list.addQuad(corners, uvs, {0, 1, 0, 1}, {});
  // Changing from full to half alpha closes the batch, though the texture stays the same.
  list.addQuad(corners, uvs, {0, 0, 1, 0.5f}, {});
  list.addQuad(corners, uvs, {1, 1, 1, 1}, {render::UiTexture::kSprite, "scope", nullptr});
  ASSERT_EQ(list.batches().size(), 3u);
  EXPECT_TRUE(list.batches()[0].opaque);
  // Six indices a quad, for two triangles.
  EXPECT_EQ(list.batches()[0].indexCount, 12u);  // the two opaque quads share a batch
  EXPECT_FALSE(list.batches()[1].opaque);
  // Full alpha in the tint is not enough for a picture, whose own texels may be clear.
  EXPECT_FALSE(list.batches()[2].opaque);
}

TEST(SpriteLibraryTest, OpaqueBeyondFindsTheSolidRingOnlyWhereEverythingIsSolid) {
  render::SpriteLibrary library("/nonexistent");
  // 0 is the answer for no solid ring, and also for a name without a picture.
  for (const char* none : {"circle", "ring", "crosshair", "button", "gradient", "no-such-picture", ""})
    EXPECT_EQ(library.opaqueBeyond(none), 0.0f) << none;
  // One clear pixel on the ring moves the edge out to it.
  render::PixelImage picture = *library.find("scope");
  const float solid = render::SpriteLibrary::opaqueBeyond(picture);
  EXPECT_GT(solid, 0.94f);
  const int middle = picture.width() / 2;
  // Half alpha already counts as not solid, so the ring can begin only outside this pixel.
  picture.set(middle, 8, 0x00000080u);
  EXPECT_GT(render::SpriteLibrary::opaqueBeyond(picture), solid);
  // A clear pixel in the outermost row leaves no distance beyond which all is solid.
  picture.set(middle, 0, 0x00000000u);
  EXPECT_EQ(render::SpriteLibrary::opaqueBeyond(picture), 0.0f);
}

TEST(SpriteLibraryTest, ShownPartsLeaveOutOnlyWhatIsWhollyClearAndFlattenOnlyWhatIsSolid) {
  render::SpriteLibrary library("/nonexistent");
  // Finds the first part that covers a point, or null where nothing is drawn. The result points
  // into the vector passed in, which must outlive it.
  auto partAt = [](const std::vector<render::PicturePart>& parts, Vec2 uv) -> const render::PicturePart* {
    for (const auto& p : parts)
      if (p.uv.contains(uv)) return &p;
    return nullptr;
  };
  // Small pictures and flat rectangles are drawn whole.
  for (const char* whole : {"circle", "button", "no-such-picture"}) {
    const auto& parts = library.shownParts(whole);
    ASSERT_EQ(parts.size(), 1u) << whole;
    EXPECT_EQ(parts[0].uv, (platform::Rect{{0, 0}, {1, 1}})) << whole;
    EXPECT_FALSE(parts[0].solid) << whole;
  }
  for (const char* name : {"scope", "scope3", "scope6"}) {
    const render::PixelImage& picture = *library.find(name);
    const auto& parts = library.shownParts(name);
    // This point is 0.57 of the half size from the middle, well inside the window, and off the
    // reticle.
    EXPECT_EQ(partAt(parts, {0.3f, 0.3f}), nullptr) << name << ": the clear window is drawn";
    const render::PicturePart* corner = partAt(parts, {0.01f, 0.01f});
    ASSERT_NE(corner, nullptr) << name;
    EXPECT_TRUE(corner->solid) << name << ": the black ring is sampled";
    EXPECT_EQ(corner->color, 0x000000FFu) << name;
    const float w = float(picture.width()), h = float(picture.height());
    for (int y = 0; y < picture.height(); y += 3)
      for (int x = 0; x < picture.width(); x += 3) {
        // Every texel that is not clear, and its neighbours, lie in a shown part...
        const uint32_t texel = picture.at(x, y);
        // The neighbours count because a filtered lookup mixes adjacent texels: a part that ended
        // right at a visible texel would trim its soft edge.
        for (Vec2 d : {Vec2(-1, 0), Vec2(1, 0), Vec2(0, -1), Vec2(0, 1), Vec2(0, 0)}) {
          // Half a texel is added to reach the texel's centre. The clamp keeps the neighbours of
          // border texels on the picture.
          const Vec2 uv = glm::clamp((Vec2(float(x), float(y)) + Vec2(0.5f) + d) / Vec2(w, h), Vec2(0), Vec2(1));
          const render::PicturePart* part = partAt(parts, uv);
          // Any alpha above 0 counts as visible, however faint.
          if (texel & 0xFF) {
            ASSERT_NE(part, nullptr) << name << " leaves out texel " << x << "," << y;
          }
          // ...and a solid part holds only its own colour, next to its edges too.
          if (part && part->solid) {
            // The part is the one under the neighbour, but the colour is that of the texel itself,
            // so a solid part may not even border on a texel of another colour.
            ASSERT_EQ(texel, part->color) << name << ": texel " << x << "," << y << " drawn flat";
          }
        }
      }
  }
}

}  // namespace

namespace {

// The quads of a nine-slice picture: corners keep their size whatever the
// rectangle, so rounded ends never smear.
TEST_F(UiPainterTest, NineSlicePanelsKeepTheirCorners) {
  // The last size is too small for two corners of 11 units side by side, which is the case where
  // they have to give way.
  for (const Vec2 size : {Vec2(120, 40), Vec2(600, 300), Vec2(20, 20)}) {
    loadCanvas("[" +
               image("Panel",
                     (R"("anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [)" +
                      std::to_string(size.x) + ", " + std::to_string(size.y) + "]")
                         .c_str(),
                     R"(, "sprite": "button")") +
               "]");
    const auto layers = paint();
    const auto& v = layers[0].list.vertices();
    // The lower left corner quad: its own size, or half the shorter side of a small rectangle.
    const float expected = std::min(11.0f, std::min(size.x, size.y) / 2);
    // The middle strip exists only where the corners leave room. 120 x 40 gives corners of 11 and
    // 3 x 3 quads; 20 x 20 gives corners of 10 that meet, so 2 x 2.
    const size_t columns = size.x > 2 * expected ? 3 : 2, rows = size.y > 2 * expected ? 3 : 2;
    ASSERT_EQ(v.size(), 4 * columns * rows);
    EXPECT_NEAR(v[1].position.x - v[0].position.x, expected, 1e-3f) << size.x;
    EXPECT_NEAR(v[3].position.y - v[0].position.y, expected, 1e-3f) << size.x;
    const Box b = bounds(layers[0].list);
    EXPECT_EQ(b.max, size);
  }
}

TEST_F(UiPainterTest, AMissingPictureIsLoggedOnceAndDrawnAsTheChecker) {
  platform::DebugLog log;
  engine.services().log = &log;
  loadCanvas("[" + image("A", R"("size": [50, 50])", R"(, "sprite": "no-such-picture")") + "," +
             image("B", R"("size": [50, 50])", R"(, "sprite": "no-such-picture")") + "]");
  // Two images over three frames ask for the name six times, and one line in the log is expected.
  for (int frame = 0; frame < 3; ++frame) {
    const auto layers = paint();
    for (const auto& batch : layers[0].list.batches()) EXPECT_EQ(batch.texture.sprite, "missing");
  }
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("no-such-picture"), std::string::npos);
  // The engine outlives this local log, so its pointer is taken back first.
  engine.services().log = nullptr;
}

TEST_F(UiPainterTest, AHeldButtonLooksPressed) {
  loadCanvas(R"([{"name": "B", "components": [{"type": "UiRect", "size": [100, 50]}, {"type": "Image"}, {"type": "Button"}]}])");
  const Box up = bounds(paint()[0].list);
  // Copied out as a value, because the painted layers are gone at the end of the statement.
  const Vec4 upColor = paint()[0].list.vertices()[0].color;
  // Set directly, without any pointer input. The pressed look is compared with the same button at
  // rest, so the exact shrink and shade stay free to change.
  get<platform::Button>("/Canvas/B")->held = true;
  const auto layers = paint();
  const Box down = bounds(layers[0].list);
  EXPECT_LT(down.max.x - down.min.x, up.max.x - up.min.x);
  EXPECT_LT(layers[0].list.vertices()[0].color.r, upColor.r);
}

}  // namespace
