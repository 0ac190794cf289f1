// The opening hip view of each of the thirty chapter missions, drawn from the
// game's own scenes: the rig stands at its set-up's vantage, no two set-ups
// share both district and vantage, and no two openings look alike (the mean
// grey difference of every pair of 64x36 thumbnails of the 3D view is at
// least 20 of 255).
// SNIPER_CONTACT_SHEET=file.png also writes the thirty views side by side
// into one picture (scripts/contact-sheet); SNIPER_CONTACT_SCOPE=1 draws them
// through the scope, zoomed in, instead, with the screen as the player sees it
// (the ring, the reticle and the scope's look at the hour).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "ConsoleGame.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

namespace {

constexpr int kMissions = 30;
// The thumbnails are compared from small pictures; the contact sheet's are larger.
constexpr glm::ivec2 kCheckedView{128, 72};
constexpr glm::ivec2 kView{320, 180};
constexpr int kThumbW = 64, kThumbH = 36;
constexpr double kLeastDifference = 20.0;

using Thumb = std::array<double, kThumbW * kThumbH>;

struct Opening {
  render::PixelImage picture;
  Thumb thumb{};
  std::string district;
  platform::Vec3 rig{0.0f}, spot{0.0f};
};

// Grey (0..255) averaged over each thumbnail cell.
Thumb thumbnail(const render::PixelImage& p) {
  Thumb t{};
  for (int ty = 0; ty < kThumbH; ++ty)
    for (int tx = 0; tx < kThumbW; ++tx) {
      const int x0 = tx * p.width() / kThumbW, x1 = (tx + 1) * p.width() / kThumbW;
      const int y0 = ty * p.height() / kThumbH, y1 = (ty + 1) * p.height() / kThumbH;
      double sum = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const uint32_t c = p.at(x, y);
          sum += 0.299 * double(c >> 24) + 0.587 * double((c >> 16) & 0xFF) + 0.114 * double((c >> 8) & 0xFF);
        }
      t[size_t(ty * kThumbW + tx)] = sum / double(std::max(1, (x1 - x0) * (y1 - y0)));
    }
  return t;
}

double meanDifference(const Thumb& a, const Thumb& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
  return sum / double(a.size());
}

// The template the set-up's child of that name is placed from, e.g. "DistrictHarbour".
std::string templateOfChild(const std::string& dataDir, int mission, const char* child) {
  std::ifstream in(dataDir + "/templates/Mission" + std::to_string(mission) + ".json");
  const nlohmann::json setup = nlohmann::json::parse(in, nullptr, false);
  if (setup.is_discarded() || !setup.contains("children")) return {};
  for (const nlohmann::json& c : setup["children"])
    if (c.value("name", "") == child) return c.value("template", "");
  return {};
}

class MissionOpenings : public ::testing::Test {
 protected:
  std::unique_ptr<rendertest::ConsoleGame> game;

  void SetUp() override {
    RENDER_TEST_NEEDS_GL();
    game = std::make_unique<rendertest::ConsoleGame>();
  }
  void run(const std::string& script) { ASSERT_TRUE(game->run(script)); }
  platform::Scene& scene() { return game->scene(); }

  // The 3D view alone: the screen canvases are hidden while it is drawn.
  render::PixelImage drawWorld(glm::ivec2 size) {
    std::vector<platform::SceneObject*> hidden;
    for (platform::Canvas* c : scene().componentsOfType<platform::Canvas>()) hidden.push_back(&c->object());
    for (platform::SceneObject* o : hidden) o->setActive(false);
    render::PixelImage p =
        rendertest::offscreen()->draw(&scene(), 0, size, float(game->engine().time().time));
    for (platform::SceneObject* o : hidden) o->setActive(true);
    return p;
  }

  Opening open(int mission, bool scope, glm::ivec2 size) {
    Opening o;
    run("pref currentmission = " + std::to_string(mission) + "\nload Mission\nframes 3");
    if (scope) run("slider /HudCanvas/Controls/Zoom 16\nseconds 1");
    const platform::SceneObject* setup = scene().find("/Missions/Mission" + std::to_string(mission));
    if (!setup) return o;
    o.district = templateOfChild(game->session().dataDir(), mission, "District");
    if (const platform::SceneObject* spot = setup->findChild("PlayerSpot")) o.spot = spot->transform().position();
    if (const platform::SceneObject* rig = scene().findWithTag("Player")) o.rig = rig->transform().position();
    o.picture = scope ? rendertest::offscreen()->draw(&scene(), 0, size, float(game->engine().time().time))
                      : drawWorld(size);
    o.thumb = thumbnail(o.picture);
    return o;
  }
};

void writeContactSheet(const std::vector<Opening>& openings, const std::string& file) {
  constexpr int kColumns = 6;
  const int rows = (int(openings.size()) + kColumns - 1) / kColumns;
  render::PixelImage sheet(kColumns * kView.x, rows * kView.y, 0x000000FF);
  for (size_t i = 0; i < openings.size(); ++i) {
    const render::PixelImage& p = openings[i].picture;
    const int ox = int(i % kColumns) * kView.x, oy = int(i / kColumns) * kView.y;
    for (int y = 0; y < std::min(p.height(), kView.y); ++y)
      for (int x = 0; x < std::min(p.width(), kView.x); ++x) sheet.set(ox + x, oy + y, p.at(x, y));
  }
  std::string error;
  EXPECT_TRUE(sheet.savePng(file, error)) << error;
}

TEST_F(MissionOpenings, EveryMissionOpensOnItsOwnPlaceAndNoTwoLookAlike) {
  const char* sheet = std::getenv("SNIPER_CONTACT_SHEET");
  const char* scopeSet = std::getenv("SNIPER_CONTACT_SCOPE");
  const bool scope = scopeSet && *scopeSet;
  std::vector<Opening> openings;
  for (int m = 1; m <= kMissions; ++m) {
    SCOPED_TRACE("mission " + std::to_string(m));
    openings.push_back(open(m, scope, sheet ? kView : kCheckedView));
    const Opening& o = openings.back();
    ASSERT_FALSE(o.picture.empty());
    EXPECT_EQ(o.district.rfind("District", 0), 0u) << "no district placed: '" << o.district << "'";
    EXPECT_LT(glm::distance(o.rig, o.spot), 0.01f) << "the rig is not at the set-up's vantage";
  }
  if (sheet) writeContactSheet(openings, sheet);

  std::set<std::pair<std::string, std::string>> places;
  std::map<std::string, int> districts;
  for (const Opening& o : openings) {
    ++districts[o.district];
    // A vantage is told apart by where the rig stands.
    std::ostringstream where;
    where << std::lround(o.spot.x) << "," << std::lround(o.spot.y) << "," << std::lround(o.spot.z);
    EXPECT_TRUE(places.insert({o.district, where.str()}).second) << o.district << " from " << where.str() << " twice";
  }
  EXPECT_GE(districts.size(), 8u);

  if (scope) return;  // through the scope the ring is most of every picture
  for (size_t a = 0; a < openings.size(); ++a)
    for (size_t b = a + 1; b < openings.size(); ++b)
      EXPECT_GE(meanDifference(openings[a].thumb, openings[b].thumb), kLeastDifference)
          << "missions " << a + 1 << " and " << b + 1 << " open on alike pictures";
}

}  // namespace
