// A picture that is only decoration must never take the presses meant for a
// control or an aiming pad below it: an Image catches presses unless its
// raycastTarget is off, and the full-screen scope picture once swallowed every
// drag through the scope. Over every scene of the build (and the templates the
// game places at run time), with every object counted as shown since panels
// take turns on screen: an image that catches presses, is no control's face
// (no Button, Slider or Scrollbar on it or above it) and is drawn over a touch
// pad or a control it overlaps is a fault, unless it is a deliberate blocker
// named below with the reason it blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "frontend/MenuFixture.h"
#include "platform/input/TouchPadEvents.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

namespace {

using platform::SceneObject;

const platform::Vec2 kCanvas{1280, 720};

// Images that cover controls on purpose, by scene ("" for every scene that
// holds it) and the path of a panel: everything under the panel is the same
// blocker, and it may cover only what lies outside it. Each is a panel shown
// over (or in place of) a screen whose controls must not be reached while it
// is up.
struct Blocker {
  std::string scene, path, reason;
};
const std::vector<Blocker> kDeliberateBlockers = {
    {"", "/ScreenCanvas/Pause", "the pause screen stops the mission; only its own buttons play on"},
    {"", "/ScreenCanvas/Settings", "the settings panel stops the mission while it is open"},
    {"", "/ScreenCanvas/Complete", "the completion screen ends the mission; the HUD below is over"},
    {"", "/ScreenCanvas/Failed", "the failure screen ends the mission; the HUD below is over"},
    {"", "/ScreenCanvas/Loading", "the loading overlay: nothing is pressed while the next scene loads"},
    {"", "/Canvas/Loading", "the loading overlay: nothing is pressed while the next scene loads"},
    {"MainMenu", "/Canvas/Board", "the mission board is shown in place of the home panel"},
    {"MainMenu", "/Canvas/Board/NoEnergy", "the no-energy dialog over the board"},
    {"MainMenu", "/Canvas/Board/Loading", "the board's loading overlay while the mission loads"},
    {"MainMenu", "/Canvas/DailyBonus", "the daily bonus dialog over the menu"},
    {"MainMenu", "/Canvas/Wheel", "the wheel of fortune over the menu"},
    {"MainMenu", "/Canvas/Store", "the store panel over the menu"},
    {"MainMenu", "/Canvas/Settings", "the settings dialog over the menu"},
    {"MainMenu", "/Canvas/EnergyShop", "the energy shop dialog over the menu"},
    {"MainMenu", "/Canvas/Welcome", "the welcome gift offer, shown until the gift is claimed"},
    {"MainMenu", "/Canvas/Reward", "the reward confirmation over the menu"},
    {"MainMenu", "/Canvas/DailyBonus/Reward", "the bonus's reward confirmation over the ladder; its OK closes it"},
    {"MainMenu", "/Canvas/NoInternet", "the no-internet notice over the menu"},
    {"MainMenu", "/Canvas/Exit", "the quit dialog over the menu"},
    {"MainMenu", "/Canvas/Version", "the version notice over the menu"},
    {"Gateway", "/Catalogue/Canvas/CantBuy", "the wrong-tier notice over the catalogue"},
    {"Gateway", "/Catalogue/Canvas/Loading", "the catalogue's loading overlay"},
    {"Barracks", "/Canvas/Board", "a region board is shown in place of the region map"},
    {"Barracks", "/Canvas/Board/Closed", "the closed-region notice over the board"},
    {"Barracks", "/Canvas/Board/Error", "the error notice over the board"},
    {"Barracks", "/Canvas/Board/Store", "the store panel over the board"},
    {"Barracks", "/Canvas/Board/GetEnergy", "the get-energy dialog over the board"},
    {"Barracks", "/Canvas/Board/Loading", "the board's loading overlay while the level loads"},
    {"Barracks", "/Armory3D/Canvas", "the armory is shown in place of the barracks' map and board"},
    {"Barracks", "/Armory3D/Canvas/BuyPanel", "the purchase dialog over the armory"},
    {"Barracks", "/Armory3D/Canvas/Main/Upgrades", "the upgrade panel is shown in place of the rifle list"},
};

bool isControl(const SceneObject& o) {
  return o.getComponent<platform::Button>() || o.getComponent<platform::Slider>() ||
         o.getComponent<platform::Scrollbar>();
}

bool isPad(const SceneObject& o) { return o.getComponent<platform::TouchPadEvents>() || o.tag() == "touch"; }

bool facesAControl(const SceneObject& o) {
  for (const SceneObject* p = &o; p; p = p->parent())
    if (isControl(*p)) return true;
  return false;
}

bool under(const std::string& path, const std::string& prefix) {
  return path == prefix || path.rfind(prefix + "/", 0) == 0;
}

// The listed blocker the picture belongs to (the innermost), or null.
const Blocker* blockerOf(const std::string& scene, const std::string& path) {
  const Blocker* found = nullptr;
  for (const Blocker& b : kDeliberateBlockers)
    if ((b.scene.empty() || b.scene == scene) && under(path, b.path) && (!found || b.path.size() > found->path.size()))
      found = &b;
  return found;
}

struct Placed {
  const SceneObject* object;
  platform::Rect rect;
  size_t order;  // drawing order over all canvases: later is on top
};

struct Layer {
  std::vector<Placed> targets;   // controls and pads
  std::vector<Placed> catchers;  // decoration that catches presses
};

void collect(const SceneObject& o, Layer& layer, size_t& order) {
  ++order;
  if (const auto* r = o.getComponent<platform::UiRect>()) {
    const Placed placed{&o, r->screenRect(kCanvas), order};
    if (isControl(o) || isPad(o)) layer.targets.push_back(placed);
    const auto* image = o.getComponent<platform::Image>();
    if (image && image->raycastTarget && !facesAControl(o)) layer.catchers.push_back(placed);
  }
  for (size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), layer, order);
}

// Root canvases in drawing order, shown or not (the same order as
// Canvas::inDrawOrder: camera canvases, then overlays, each by sortingOrder).
std::vector<const platform::Canvas*> allCanvases(const platform::Scene& scene) {
  std::vector<const platform::Canvas*> roots;
  for (const platform::Canvas* c : scene.componentsOfType<platform::Canvas>(true)) {
    const SceneObject* parent = c->object().parent();
    if (c->onScreen() && (!parent || !parent->getComponentInParent<platform::Canvas>())) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(), [](const platform::Canvas* a, const platform::Canvas* b) {
    const int layerA = a->renderMode == platform::Canvas::kScreenOverlay, layerB = b->renderMode == platform::Canvas::kScreenOverlay;
    if (layerA != layerB) return layerA < layerB;
    return a->sortingOrder < b->sortingOrder;
  });
  return roots;
}

bool overlap(const platform::Rect& a, const platform::Rect& b) {
  return std::min(a.max.x, b.max.x) > std::max(a.min.x, b.min.x) && std::min(a.max.y, b.max.y) > std::max(a.min.y, b.min.y);
}

// "catcher covers target" lines for one scene's 2D layer.
std::vector<std::string> coverings(const platform::Scene& scene, std::set<const Blocker*>& blockersSeen) {
  Layer layer;
  size_t order = 0;
  for (const platform::Canvas* c : allCanvases(scene)) collect(c->object(), layer, order);
  std::vector<std::string> faults;
  for (const Placed& catcher : layer.catchers) {
    for (const Placed& target : layer.targets) {
      // A pad catches no presses itself: it gets the drags that nothing on the
      // screen takes, so a picture anywhere over it, above or below, steals them.
      const bool below = catcher.order < target.order && !isPad(*target.object);
      if (below || !overlap(catcher.rect, target.rect)) continue;
      const std::string path = catcher.object->path(), targetPath = target.object->path();
      // A blocker covers what lies outside it; its own controls stay reachable.
      if (const Blocker* blocker = blockerOf(scene.name(), path); blocker && !under(targetPath, blocker->path)) {
        blockersSeen.insert(blocker);
        continue;
      }
      faults.push_back(scene.name() + ": " + path + " covers " + targetPath);
      break;  // one line per picture is enough to find it
    }
  }
  return faults;
}

class PressPath : public menutest::MenuTest {
 protected:
  PressPath() : MenuTest(menutest::sceneDir()) {}
};

TEST_F(PressPath, NoDecorationCatchesPressesMeantForAControlOrAPad) {
  std::vector<std::string> faults;
  std::set<const Blocker*> blockersSeen;
  for (int index = 0; index < static_cast<int>(engine->sceneList().size()); ++index) {
    engine->loadSceneNow(index);
    for (const std::string& f : coverings(*engine->scene(), blockersSeen)) faults.push_back(f);
  }
  std::string all;
  for (const std::string& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " presses taken by decoration (raycastTarget false on the picture,"
                              << " or a deliberate blocker with its reason):" << all;
  for (const Blocker& b : kDeliberateBlockers)
    EXPECT_TRUE(blockersSeen.count(&b)) << b.scene << " " << b.path << " is listed as a deliberate blocker ("
                                        << b.reason << ") but covers nothing any more";
}

}  // namespace
