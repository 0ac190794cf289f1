// Every screen of every scene, laid out at the four landscape shapes a
// player may hold (4:3, 16:9, 20:9, 21:9): no visible text runs out of its
// box (after shrinking as far as the painter allows), no control a player
// can press lies off screen or under another control, and every picture an
// image names exists. The console drives the game to each screen on a fresh
// profile with a set clock and seed; the check is CPU only (text layout and
// the picture library), so it needs no GL context.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ConsoleGame.h"
#include "app/SaveBanner.h"
#include "platform/Engine.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiRect.h"
#include "render/text/Font.h"
#include "render/ui/SpriteLibrary.h"
#include "render/text/TextLayout.h"
#include "render/ui/UiPainter.h"

namespace {

using platform::Rect;
using platform::Vec2;

const Vec2 kShapes[] = {{1024, 768}, {1280, 720}, {1600, 720}, {1680, 720}};

using rendertest::kReturning;
const char* const kHome = rendertest::kToHome;

// The banner of an unsaved profile, over the screen the script reaches.
enum class Banner { None, Unsaved, Saved };

// One case of the layout test. The script runs on a newly made game, so it has to hold the whole
// way to its screen; the banner is put up only after the script has ended.
struct Screen {
  const char* name;
  std::string script;
  Banner banner = Banner::None;
};

// Shows the banner as a disk that runs full, and then takes the changes again, would.
void showBanner(platform::Engine& engine, Banner banner) {
  if (banner == Banner::None) return;
  app::SaveBanner shown;
  // The saved note is reached through the warning: the same SaveBanner is told first that the
  // profile is unsaved and then that it is saved, so both calls must stay, in this order.
  shown.show(engine, true,
             "cannot save the profile /home/player/.local/share/sniper/profile.db: database or disk is full");
  if (banner == Banner::Saved) shown.show(engine, false, "");
}

// Scripts either start from the main menu (home) or load a scene directly after the
// returning-player prefix (back). The frames and seconds after a press give the screen time to
// appear before it is measured; the wheel prize, for one, is measured 15 seconds after the press.
std::vector<Screen> screens() {
  const std::string home = kHome;
  const std::string back = kReturning;
  return {
      {"version notice", "frames 2\n"},
      {"welcome gift", "frames 1\npress /Canvas/Version/Box/Continue\nframes 20\n"},
      {"main menu", home},
      {"chapter board", home + "press /Canvas/Home/Buttons/Play\nframes 3\n"},
      {"daily bonus", home + "press /Canvas/Home/Rewards/Daily\nframes 30\n"},
      {"wheel", home + "press /Canvas/Home/Rewards/Wheel\nframes 30\n"},
      {"wheel prize", home + "press /Canvas/Home/Rewards/Wheel\nframes 30\npress /Canvas/Wheel/Free\nseconds 15\n"},
      {"store", home + "press /Canvas/Home/Rewards/Store\nframes 30\n"},
      {"settings", home + "press /Canvas/Home/Buttons/Settings\nframes 30\n"},
      {"exit", home + "press /Canvas/Home/Exit\nframes 30\n"},
      {"catalogue", back + "static MainMenu.leveltoload = 1\nload Gateway\nframes 3\n"},
      {"loading", back + "load loading\nframes 1\n"},
      {"region map", back + "load Barracks\nframes 2\n"},
      {"train yard board", back + "load Barracks\nframes 2\npress /Canvas/MapPanel/TrainYard\nframes 3\n"},
      {"ship board", back + "load Barracks\nframes 2\npress /Canvas/MapPanel/Ship\nframes 3\n"},
      {"destroyed city board", back + "load Barracks\nframes 2\npress /Canvas/MapPanel/Camp\nframes 3\n"},
      {"abandoned city board", back + "load Barracks\nframes 2\npress /Canvas/MapPanel/City\nframes 3\n"},
      {"armory", back + "load Barracks\nframes 2\npress /Canvas/MapPanel/Armory\nframes 5\n"},
      {"upgrades", back + "load Barracks\nframes 2\npress /Canvas/MapPanel/Armory\nframes 5\n"
                          "press /Armory3D/Canvas/Main/Upgrade\nframes 30\n"},
      {"mission", back + "pref currentmission = 1\nload Mission\nframes 2\n"},
      {"mission complete", back + "pref currentmission = 1\nload Mission\nframes 1\nstatic General.complete = true\n"
                                  "static General.damageOff = true\nseconds 5\n"},
      {"train yard hand-over", back + "load Station\nframes 2\n"},
      {"train yard level", back + "load StationLevels\nframes 2\n"},
      {"save warning over the menu", home, Banner::Unsaved},
      {"save warning over a mission", back + "pref currentmission = 1\nload Mission\nframes 2\n", Banner::Unsaved},
      {"saved note", home, Banner::Saved},
  };
}

// An element of a screen canvas with its rectangle in canvas units.
struct Placed {
  const platform::SceneObject* object;
  Rect rect;
};

// Lists the object and its descendants, parents before children. An inactive object drops its
// whole subtree. An object without a UiRect hands its parent's rectangle on unchanged, and so does
// a canvas, because the rectangle passed in for the top canvas is already its full size.
void collect(const platform::SceneObject& o, const Rect& parent, std::vector<Placed>& out) {
  if (!o.activeInHierarchy()) return;
  const auto* ui = o.getComponent<platform::UiRect>();
  const Rect r = ui && !o.getComponent<platform::Canvas>() ? ui->rectIn(parent) : parent;
  out.push_back({&o, r});
  for (size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), r, out);
}

// The first of the three components found decides alone: an object with a Button that cannot be
// pressed is no control, even if it also carries a Slider.
bool pressable(const platform::SceneObject& o) {
  if (const auto* b = o.getComponent<platform::Button>()) return b->pressable();
  if (const auto* s = o.getComponent<platform::Slider>()) return s->isActiveAndEnabled() && s->slidable();
  if (const auto* s = o.getComponent<platform::Scrollbar>()) return s->isActiveAndEnabled() && s->scrollable();
  return false;
}

// An object counts as inside itself, and a null object is inside nothing. sameScreen() relies on
// the first to find an ancestor that is one of the two objects.
bool inside(const platform::SceneObject* o, const platform::SceneObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Two controls on the same screen: their nearest shared ancestor lies below
// the canvas (a dialog over the menu is another screen).
bool sameScreen(const platform::SceneObject* a, const platform::SceneObject* b, const platform::SceneObject* canvas) {
  // Climbing from a, the first object that also holds b is their nearest shared ancestor. With
  // /Canvas as the canvas, /Canvas/Home/Buttons/Play and /Canvas/Home/Exit meet at Home and share
  // a screen, while /Canvas/Home/Exit and /Canvas/Wheel/Free meet at the canvas itself and do not.
  for (const platform::SceneObject* p = a; p; p = p->parent())
    if (inside(b, p)) return p != canvas;
  return false;
}

// Shared area in square canvas units, 0 when the boxes only touch. Both sides must be positive
// before multiplying: boxes 3 apart across and 4 apart upwards would otherwise give -3 * -4 = 12.
float overlap(const Rect& a, const Rect& b) {
  const float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
  const float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
  return w > 0 && h > 0 ? w * h : 0.0f;
}

// Holds the font and the picture library, loaded once for all tests of the suite. The font can be
// null after a failed load, so a test that lays out text has to assert it first, as the layout
// test does.
struct ScreenLayout : ::testing::Test {
  static std::unique_ptr<render::Font> font;
  static std::unique_ptr<render::SpriteLibrary> sprites;

  static void SetUpTestSuite() {
    std::string error;
    font = render::Font::loadDefault(error);
    sprites = std::make_unique<render::SpriteLibrary>();
  }
  static void TearDownTestSuite() {
    font.reset();
    sprites.reset();
  }

  // What is wrong with the screen the engine shows, at one screen size.
  static inline int textsChecked = 0;
  // Goes canvas by canvas: first it places the elements and checks their pictures and texts, then
  // tests each control alone, and last compares the controls in pairs. Rectangles are in canvas
  // units; only the text check converts to pixels. An empty list means nothing was found.
  static std::vector<std::string> problems(const platform::Scene& scene, Vec2 screen) {
    std::vector<std::string> found;
    for (const platform::Canvas* canvas : platform::Canvas::inDrawOrder(scene)) {
      if (!canvas->onScreen()) continue;
      const Vec2 size = canvas->canvasSize(screen);
      const float pixelsPerUnit = canvas->scaleFactor(screen);
      std::vector<Placed> placed;
      collect(canvas->object(), Rect{{0, 0}, size}, placed);
      std::vector<Placed> controls;
      for (const Placed& p : placed) {
        const platform::SceneObject& o = *p.object;
        if (const auto* image = o.getComponent<platform::Image>();
            image && image->enabled() && !image->sprite.empty() && !sprites->find(image->sprite))
          found.push_back(o.path() + ": no picture \"" + image->sprite + "\"");
        if (const auto* text = o.getComponent<platform::Text>(); text && text->enabled()) {
          // Counted before the text is looked at, so empty and invisible texts count too, and the
          // same text counts again at each shape: a screen with 10 enabled texts adds 40.
          ++textsChecked;
          if (auto why = textProblem(*text, p.rect, pixelsPerUnit); !why.empty()) found.push_back(o.path() + ": " + why);
        }
        if (pressable(o)) controls.push_back(p);
      }
      for (const Placed& c : controls) {
        const Rect& r = c.rect;
        const std::string at = c.object->path();
        // Half a canvas unit of slack on each side: an edge at -0.4 passes, one at -0.6 is
        // reported. A control reported here skips the hit test but still takes part in the pairs
        // below.
        if (r.min.x < -0.5f || r.min.y < -0.5f || r.max.x > size.x + 0.5f || r.max.y > size.y + 0.5f) {
          found.push_back(at + ": off screen");
          continue;
        }
        // Under a covering panel is fine (a dialog over the menu); under another control is not.
        const platform::SceneObject* top = platform::hitTest(scene, r.center(), size);
        // Only the centre is probed. A hit on a descendant of the control, such as its label,
        // counts as a hit on the control itself.
        if (top && top != c.object && !inside(top, c.object) && sameScreen(top, c.object, &canvas->object()))
          found.push_back(at + ": under " + top->path());
      }
      for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
          const Placed &a = controls[i], &b = controls[j];
          // A control nested in another shares its area by design, so such a pair is not compared.
          if (inside(a.object, b.object) || inside(b.object, a.object)) continue;
          if (!sameScreen(a.object, b.object, &canvas->object())) continue;
          if (platform::hitTest(scene, a.rect.center(), size) != a.object ||
              platform::hitTest(scene, b.rect.center(), size) != b.object)
            continue;  // one of them is hidden under a panel
          // Up to 4 square units may be shared: a 2 x 2 corner passes, a strip 1 wide and 5 high
          // is reported.
          if (overlap(a.rect, b.rect) > 4.0f) found.push_back(a.object->path() + ": overlaps " + b.object->path());
        }
    }
    return found;
  }

  // Returns the complaint, or an empty string when the text fits or has nothing to show. The
  // layout works in pixels, but the message gives the box in canvas units.
  static std::string textProblem(const platform::Text& text, const Rect& r, float pixelsPerUnit) {
    if (text.text.empty() || text.color.a <= 0.0f) return {};
    if (r.width() <= 0 || r.height() <= 0) return "text in an empty box";
    render::TextBox box;
    box.width = r.width() * pixelsPerUnit;
    box.height = r.height() * pixelsPerUnit;
    box.column = text.alignmentColumn();
    box.row = text.alignmentRow();
    box.shrinkTo = render::UiPainter::kSmallestTextScale;
    // At 1.5 pixels per unit a font size of 20 becomes 30 pixels. The lower bound of 1 keeps a
    // very small scale from rounding the size to 0.
    const int pixels = std::max(1, int(std::lround(float(text.fontSize) * pixelsPerUnit)));
    const render::LaidOutText laid =
        render::TextLayout::layout(*font, platform::RichText::parse(text.text, text.color), pixels, box);
    if (laid.fits) return {};
    return "\"" + platform::RichText::plain(text.text) + "\" does not fit its " + std::to_string(int(r.width())) + " x " +
           std::to_string(int(r.height())) + " box";
  }
};

std::unique_ptr<render::Font> ScreenLayout::font;
std::unique_ptr<render::SpriteLibrary> ScreenLayout::sprites;

TEST_F(ScreenLayout, EveryScreenFitsEveryLandscapeShape) {
  ASSERT_TRUE(font) << "no text font";
  for (const Screen& s : screens()) {
    // A new game for each screen keeps one script's presses and statics out of the next case's
    // path. The four shapes are then measured on that same game, with no frames run between them.
    rendertest::ConsoleGame game;
    ASSERT_TRUE(game.run(s.script)) << s.name;
    showBanner(game.engine(), s.banner);
    for (const Vec2 shape : kShapes) {
      // Must match the shape handed to problems(), so that the engine and the check work from the
      // same screen size.
      game.engine().input().setScreenSize(shape);
      for (const std::string& p : problems(game.scene(), shape))
        ADD_FAILURE() << s.name << " at " << shape.x << "x" << shape.y << ": " << p;
    }
  }
  // Keeps the test from passing when the scripts reach screens with hardly any text to check.
  EXPECT_GT(textsChecked, 1000);
}

// Pictures that scene data names outside images (rewards, rifles, scopes)
// are written into images at run time; every one must exist as well.
TEST_F(ScreenLayout, EveryPictureTheScenesNameExists) {
  namespace fs = std::filesystem;
  auto isPictureKey = [](const std::string& key) {
    const auto endsWith = [&](const char* tail) {
      const std::string t = tail;
      // The length test comes first because the subtraction is unsigned: a two-letter key less a
      // three-letter tail would wrap to a huge position, and compare() would throw.
      return key.size() >= t.size() && key.compare(key.size() - t.size(), t.size(), t) == 0;
    };
    // "gun" must be followed directly by a digit, so "gun3" names a picture and "gunName" does
    // not. The cast is needed because isdigit() is undefined for negative char values.
    const bool rifle = key.size() >= 4 && key.compare(0, 3, "gun") == 0 && std::isdigit(static_cast<unsigned char>(key[3]));
    return key == "sprite" || key == "scopeList" || endsWith("Image") || endsWith("img") || endsWith("Img") || rifle;
  };
  int checked = 0;
  std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                            const std::string& file) {
    if (j.is_array()) {
      for (const auto& e : j) walk(e, file);
      return;
    }
    if (!j.is_object()) return;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (isPictureKey(it.key())) {
        std::vector<std::string> names;
        // A picture key may hold one name or a list of them; list entries that are not strings are
        // passed over here.
        if (it->is_string()) names.push_back(it->get<std::string>());
        if (it->is_array())
          for (const auto& e : *it)
            if (e.is_string()) names.push_back(e.get<std::string>());
        for (const std::string& n : names) {
          if (n.empty() || n[0] == '/' || n.rfind("scene:", 0) == 0) continue;  // a reference, not a picture
          ++checked;
          EXPECT_NE(sprites->find(n), nullptr) << file << ": " << it.key() << " names \"" << n << "\"";
        }
      }
      // Descends under picture keys as well, so objects nested in their lists are searched too.
      walk(*it, file);
    }
  };
  for (const auto& entry : fs::recursive_directory_iterator(SNIPER_DATA_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // Parsing without exceptions turns malformed text into a discarded value, which is neither
    // array nor object, so walk() returns at once and adds nothing to the count.
    walk(nlohmann::json::parse(in, nullptr, false), entry.path().filename().string());
  }
  EXPECT_GT(checked, 100);
}

}  // namespace
