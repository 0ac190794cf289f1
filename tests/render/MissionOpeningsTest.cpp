// The opening hip view of each of the thirty chapter missions and of the 34
// region levels, drawn from the game's own scenes as the player first sees
// them (320x180, the display included): the rig stands at its set-up's
// vantage, no two chapter set-ups share both district and light or both
// district and vantage, every district is seen from two vantages at least, nothing near the rifle fills half the view, and no
// two openings look alike: the mean grey difference of every pair of 64x36
// thumbnails is at least 25 of 255 in the chapter and 15 among the region
// levels (whose places are shared by up to fifteen levels).
// SNIPER_CONTACT_SHEET=file.png also writes the views side by side into one
// picture (scripts/contact-sheet): the thirty, or with SNIPER_CONTACT_REGIONS=1
// the 34. SNIPER_CONTACT_SCOPE=1 draws the thirty through the scope, zoomed
// in, instead (the ring, the reticle and the scope's look at the hour).
// SNIPER_CONTACT_AIMED=folder draws each mission through the raised scope at
// 1280x720, aimed at its first marked person, into folder/missionNN.png, and
// the thirty at half size, six to a picture, into folder/sheetN.png
// (scripts/contact-sheet --aimed): whether a player tells the target among
// the people round it, and soldiers from civilians.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "ConsoleGame.h"
#include "characters/ShapeSightLine.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/view/Camera.h"
#include "platform/view/Figure.h"

namespace {

constexpr int kMissions = 30;
constexpr glm::ivec2 kView{320, 180};
constexpr int kThumbW = 64, kThumbH = 36;
constexpr double kLeastChapterDifference = 25.0;
constexpr double kLeastRegionDifference = 15.0;
// What stands nearer the rifle than this, in the sight lines over the view, and
// higher than its floor, is "in the way"; it may fill less than kMostBlocked of the view.
constexpr float kNear = 12.0f;
constexpr double kMostBlocked = 0.5;

using Thumb = std::array<double, kThumbW * kThumbH>;

struct Opening {
  std::string name;
  render::PixelImage picture;
  Thumb thumb{};
  std::string district, sky;
  platform::Vec3 rig{0.0f}, spot{0.0f};
  double blocked = 0;  // the share of the view's sight lines that meet a solid within kNear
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
std::string templateOfChild(const std::string& dataDir, const std::string& setupTemplate, const char* child) {
  std::ifstream in(dataDir + "/templates/" + setupTemplate + ".json");
  const nlohmann::json setup = nlohmann::json::parse(in, nullptr, false);
  if (setup.is_discarded() || !setup.contains("children")) return {};
  for (const nlohmann::json& c : setup["children"])
    if (c.value("name", "") == child) return c.value("template", "");
  return {};
}

// Every pair closer than `least` fails; the closest few are printed, so the
// margin is seen when the content changes.
void expectNoTwoAlike(const std::vector<Opening>& openings, double least) {
  std::vector<std::pair<double, std::string>> pairs;
  for (size_t a = 0; a < openings.size(); ++a)
    for (size_t b = a + 1; b < openings.size(); ++b) {
      const double d = meanDifference(openings[a].thumb, openings[b].thumb);
      pairs.push_back({d, openings[a].name + " / " + openings[b].name});
      EXPECT_GE(d, least) << openings[a].name << " and " << openings[b].name << " open on alike pictures";
    }
  std::sort(pairs.begin(), pairs.end());
  std::cout << "closest openings:";
  for (size_t i = 0; i < std::min<size_t>(5, pairs.size()); ++i)
    std::cout << " " << pairs[i].second << " " << std::round(pairs[i].first * 10) / 10 << ";";
  std::cout << "\n";
}

// The first marked person under `o` that is switched on.
const platform::SceneObject* firstMarked(const platform::SceneObject& o) {
  if (const auto* f = o.getComponent<platform::Figure>(); f && f->marked && o.activeInHierarchy()) return &o;
  for (size_t i = 0; i < o.childCount(); ++i)
    if (const platform::SceneObject* found = firstMarked(*o.child(i))) return found;
  return nullptr;
}

// Every second pixel of every second row, each the mean of its four.
render::PixelImage halved(const render::PixelImage& p) {
  render::PixelImage h(p.width() / 2, p.height() / 2);
  for (int y = 0; y < h.height(); ++y)
    for (int x = 0; x < h.width(); ++x) {
      uint32_t sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const uint32_t c = p.at(2 * x + dx, 2 * y + dy);
          for (int k = 0; k < 4; ++k) sum[k] += (c >> (24 - 8 * k)) & 0xFF;
        }
      h.set(x, y, ((sum[0] / 4) << 24) | ((sum[1] / 4) << 16) | ((sum[2] / 4) << 8) | (sum[3] / 4));
    }
  return h;
}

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

class MissionOpenings : public ::testing::Test {
 protected:
  std::unique_ptr<rendertest::ConsoleGame> game;

  void SetUp() override {
    RENDER_TEST_NEEDS_GL();
    game = std::make_unique<rendertest::ConsoleGame>();
  }
  void run(const std::string& script) { ASSERT_TRUE(game->run(script)); }
  platform::Scene& scene() { return game->scene(); }

  // The share of sight lines over the hip view (a 32x18 grid) that meet a
  // drawn solid other than the rifle within kNear of the eye, higher than a
  // metre under it (the floor the rifle stands on is not in the way).
  double blockedShare() {
    const platform::SceneObject* eye = scene().findWithTag("GPCamera");
    const platform::Camera* camera = eye ? eye->getComponent<platform::Camera>() : nullptr;
    if (!camera) return 1.0;
    const game::ShapeSightLine solids(scene(), camera->cullingMask & ~(1 << 8));
    const platform::Vec3 from = eye->transform().position();
    int blocked = 0, lines = 0;
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 32; ++x, ++lines) {
        const platform::Vec3 dir = camera->screenToWorldDirection({(float(x) + 0.5f) / 32.0f, (float(y) + 0.5f) / 18.0f});
        const platform::Vec3 start = from + dir * 0.3f, end = from + dir * kNear;
        const float share = solids.clearShare(start, end);
        if (share < 1.0f && (start + (end - start) * share).y > from.y - 1.0f) ++blocked;
      }
    return double(blocked) / double(lines);
  }

  // Loads the scene with the profile lines given and draws its first view.
  Opening open(const std::string& name, const std::string& prefs, const std::string& sceneName,
               const std::string& setupPath, bool scope) {
    Opening o;
    o.name = name;
    run(prefs + "load " + sceneName + "\nframes 3");
    if (scope) run("slider /HudCanvas/Controls/Zoom 16\nseconds 1");
    const platform::SceneObject* setup = scene().find(setupPath);
    if (!setup) return o;
    if (const platform::SceneObject* spot = setup->findChild(sceneName == "Mission" ? "PlayerSpot" : "Vantage"))
      o.spot = spot->transform().position();
    if (const platform::SceneObject* rig = scene().findWithTag("Player")) o.rig = rig->transform().position();
    o.blocked = blockedShare();
    o.picture = rendertest::offscreen()->draw(&scene(), 0, kView, float(game->engine().time().time));
    o.thumb = thumbnail(o.picture);
    return o;
  }
};

TEST_F(MissionOpenings, EveryMissionOpensOnItsOwnPlaceAndNoTwoLookAlike) {
  const char* sheet = std::getenv("SNIPER_CONTACT_SHEET");
  const char* regionsSet = std::getenv("SNIPER_CONTACT_REGIONS");
  if (sheet && regionsSet && *regionsSet) GTEST_SKIP() << "the contact sheet of the region levels is asked for";
  const char* scopeSet = std::getenv("SNIPER_CONTACT_SCOPE");
  const bool scope = scopeSet && *scopeSet;
  std::vector<Opening> openings;
  for (int m = 1; m <= kMissions; ++m) {
    SCOPED_TRACE("mission " + std::to_string(m));
    const std::string n = std::to_string(m);
    openings.push_back(open("mission " + n, "pref currentmission = " + n + "\n", "Mission", "/Missions/Mission" + n, scope));
    Opening& o = openings.back();
    ASSERT_FALSE(o.picture.empty());
    o.district = templateOfChild(game->session().dataDir(), "Mission" + n, "District");
    o.sky = templateOfChild(game->session().dataDir(), "Mission" + n, "Sky");
    EXPECT_EQ(o.district.rfind("District", 0), 0u) << "no district placed: '" << o.district << "'";
    EXPECT_EQ(o.sky.rfind("Sky", 0), 0u) << "no sky placed: '" << o.sky << "'";
    EXPECT_LT(glm::distance(o.rig, o.spot), 0.01f) << "the rig is not at the set-up's vantage";
    EXPECT_LT(o.blocked, kMostBlocked) << "something near the rifle fills " << o.blocked << " of the view";
  }
  if (sheet) writeContactSheet(openings, sheet);

  std::set<std::pair<std::string, std::string>> places, lights;
  std::map<std::string, std::set<std::string>> vantages;
  for (const Opening& o : openings) {
    // A vantage is told apart by where the rig stands.
    std::ostringstream where;
    where << std::lround(o.spot.x) << "," << std::lround(o.spot.y) << "," << std::lround(o.spot.z);
    vantages[o.district].insert(where.str());
    EXPECT_TRUE(places.insert({o.district, where.str()}).second) << o.district << " from " << where.str() << " twice";
    EXPECT_TRUE(lights.insert({o.district, o.sky}).second) << o.district << " under " << o.sky << " twice";
  }
  EXPECT_GE(vantages.size(), 8u);
  for (const auto& [district, spots] : vantages) EXPECT_GE(spots.size(), 2u) << district << " is seen from one place only";

  if (scope) return;  // through the scope the ring is most of every picture
  expectNoTwoAlike(openings, kLeastChapterDifference);
}

// A tool more than a test: skipped unless SNIPER_CONTACT_AIMED names a folder.
TEST_F(MissionOpenings, AimedAtTheTargetThroughTheScope) {
  const char* folder = std::getenv("SNIPER_CONTACT_AIMED");
  if (!folder || !*folder) GTEST_SKIP() << "set SNIPER_CONTACT_AIMED to a folder to draw the aimed openings";
  constexpr glm::ivec2 kFull{1280, 720};
  constexpr int kPerSheet = 6;
  render::PixelImage sheet;
  std::string error;
  for (int m = 1; m <= kMissions; ++m) {
    SCOPED_TRACE("mission " + std::to_string(m));
    const std::string n = std::to_string(m);
    run("pref currentmission = " + n + "\nload Mission\nframes 3\nslider /HudCanvas/Controls/Zoom 16\nseconds 1");
    const platform::SceneObject* setup = scene().find("/Missions/Mission" + n);
    ASSERT_NE(setup, nullptr);
    const platform::SceneObject* target = firstMarked(*setup);
    ASSERT_NE(target, nullptr) << "no marked person";
    run("aim " + target->path() + " body\nframes 2");
    const render::PixelImage p = rendertest::offscreen()->draw(&scene(), 0, kFull, float(game->engine().time().time));
    ASSERT_FALSE(p.empty());
    const std::string name = std::string(m < 10 ? "0" : "") + n;
    EXPECT_TRUE(p.savePng(std::string(folder) + "/mission" + name + ".png", error)) << error;
    const int at = (m - 1) % kPerSheet;
    if (at == 0) sheet = render::PixelImage(kFull.x, kFull.y / 2 * (kPerSheet / 2), 0x000000FF);
    const render::PixelImage half = halved(p);
    for (int y = 0; y < half.height(); ++y)
      for (int x = 0; x < half.width(); ++x) sheet.set(at % 2 * half.width() + x, at / 2 * half.height() + y, half.at(x, y));
    if (at == kPerSheet - 1) {
      EXPECT_TRUE(sheet.savePng(std::string(folder) + "/sheet" + std::to_string(m / kPerSheet) + ".png", error)) << error;
    }
  }
}

TEST_F(MissionOpenings, EveryRegionLevelOpensOnItsOwnViewAndNoTwoLookAlike) {
  const char* sheet = std::getenv("SNIPER_CONTACT_SHEET");
  const char* regionsSet = std::getenv("SNIPER_CONTACT_REGIONS");
  if (sheet && !(regionsSet && *regionsSet)) GTEST_SKIP() << "the contact sheet of the chapter is asked for";
  struct Region {
    const char* scene;
    const char* prefix;
    const char* shortName;
    int levels;
  };
  const Region regions[] = {{"StationLevels", "TrainYardLevel", "yard", 15},
                            {"ShipLevels", "ShipLevel", "ship", 10},
                            {"CityLevels", "CityLevel", "city", 9}};
  std::vector<Opening> openings;
  for (const Region& r : regions)
    for (int n = 1; n <= r.levels; ++n) {
      const std::string level = std::to_string(n);
      SCOPED_TRACE(std::string(r.shortName) + " " + level);
      openings.push_back(open(std::string(r.shortName) + " " + level, "pref levelnumber = " + level + "\n", r.scene,
                              std::string("/Levels/") + r.prefix + level, false));
      const Opening& o = openings.back();
      ASSERT_FALSE(o.picture.empty());
      EXPECT_LT(glm::distance(o.rig, o.spot), 0.01f) << "the rig is not at the level's vantage";
      EXPECT_LT(o.blocked, kMostBlocked) << "something near the rifle fills " << o.blocked << " of the view";
    }
  ASSERT_EQ(openings.size(), 34u);
  if (sheet) writeContactSheet(openings, sheet);
  expectNoTwoAlike(openings, kLeastRegionDifference);
}

}  // namespace
