// Whether a player tells the kinds of people apart: a row of soldiers,
// civilian men and women, a marked target and zombies, drawn at the size
// the hip view gives a person 54 m away on a 1280x720 screen (22 pixels
// tall), at 60 pixels, and as the scope shows them. The three strips make
// one contact sheet (the hip strip blown up four times, pixel for pixel,
// the 60-pixel one twice)
// kept as a reference picture; from the hip strip each person's thumbnail
// is cut and compared with the others by colour and shape.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RenderFixture.h"
#include "platform/scene/Scene.h"
#include "platform/view/Camera.h"
#include "platform/view/Figure.h"
#include "render/scene/CameraView.h"

namespace {

using platform::Vec3;

// The row in kinds.json, left to right.
enum Kind { kSoldier, kCivilianMan, kCivilianWoman, kZombie };
constexpr Kind kRow[] = {kSoldier,       kSoldier,       kSoldier,       kSoldier,       kCivilianMan,
                         kCivilianMan,   kCivilianMan,   kCivilianMan,   kCivilianMan,   kCivilianWoman,
                         kCivilianWoman, kCivilianWoman, kCivilianWoman, kZombie,        kZombie};
constexpr int kPeople = int(sizeof(kRow) / sizeof(kRow[0]));
constexpr float kHipPixelsPerMetre = 12.2f;  // 720 rows over 57 degrees, 54 m away

// A person's pixels in a picture, the ground's left out: colour where the
// person covers the pixel, nothing elsewhere.
struct Thumbnail {
  int width = 0, height = 0;
  std::vector<bool> covered;
  std::vector<Vec3> colour;
};

struct FigureKinds : ::testing::Test {
  platform::Engine engine{"/nonexistent", platform::SceneList::of({{"Kinds", "kinds.json"}})};
  std::vector<platform::SceneObject*> people;

  void SetUp() override {
    RENDER_TEST_NEEDS_GL();
    engine.loadSceneFromJson("kinds", rendertest::readFixture("kinds.json"));
    engine.frames(24);
    for (platform::Figure* f : engine.scene()->componentsOfType<platform::Figure>()) people.push_back(&f->object());
    ASSERT_EQ(int(people.size()), kPeople);
  }

  platform::SceneObject* camera() { return engine.scene()->find("/Camera"); }

  // The camera `distance` metres from the row's middle, 8 degrees above it,
  // seeing `pixelsPerMetre` at the row in a picture `rows` high.
  void aim(float distance, float pixelsPerMetre, int rows) {
    const float pitch = 8.0f;
    const Vec3 middle(0, 0.9f, 0);
    const Vec3 eye = middle + distance * Vec3(0, std::sin(glm::radians(pitch)), -std::cos(glm::radians(pitch)));
    camera()->transform().setPosition(eye);
    camera()->transform().setRotation(platform::math::fromEuler({pitch, 0, 0}));
    camera()->getComponent<platform::Camera>()->fieldOfView =
        glm::degrees(2 * std::atan(float(rows) / (2 * distance * pixelsPerMetre)));
  }

  render::PixelImage draw(glm::ivec2 size) {
    return rendertest::offscreen()->draw(engine.scene(), 0, size, float(engine.time().time));
  }

  void showPeople(bool shown) {
    for (platform::SceneObject* p : people) p->setActive(shown);
  }

  // Where a world point lands in a picture of `size`, top row first.
  glm::vec2 pixelOf(const Vec3& world, glm::ivec2 size) {
    const render::CameraView view =
        render::CameraView::of(*camera()->getComponent<platform::Camera>(), float(size.x) / float(size.y));
    const Vec3 ndc = view.project(world);
    return {(ndc.x * 0.5f + 0.5f) * float(size.x), (0.5f - ndc.y * 0.5f) * float(size.y)};
  }

  // Each person's thumbnail: what differs from the picture without them,
  // in a box 1 m wide and 2.2 m high round their feet.
  std::vector<Thumbnail> thumbnails(const render::PixelImage& with, const render::PixelImage& without) {
    const glm::ivec2 size(with.width(), with.height());
    const glm::vec2 a = pixelOf({0, 2.1f, 0}, size), b = pixelOf({0, -0.1f, 0}, size), c = pixelOf({0.5f, 0, 0}, size);
    const int halfWidth = int(std::lround(c.x - pixelOf({0, 0, 0}, size).x));
    const int top = int(std::floor(a.y)), height = int(std::ceil(b.y)) - top;
    std::vector<Thumbnail> out;
    for (platform::SceneObject* p : people) {
      const int left = int(std::lround(pixelOf(p->transform().position(), size).x)) - halfWidth;
      Thumbnail t;
      t.width = 2 * halfWidth;
      t.height = height;
      for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + t.width; ++x) {
          const uint32_t u = with.at(x, y), v = without.at(x, y);
          int most = 0;
          for (int shift : {8, 16, 24}) most = std::max(most, std::abs(int((u >> shift) & 0xFF) - int((v >> shift) & 0xFF)));
          t.covered.push_back(most > 10);
          t.colour.push_back(Vec3(float(u >> 24), float((u >> 16) & 0xFF), float((u >> 8) & 0xFF)) / 255.0f);
        }
      out.push_back(std::move(t));
    }
    return out;
  }
};

// Over the pixels either person covers: 1 where only one does, the mean
// difference of the channels where both do. 0 the same, 1 nothing alike.
float difference(const Thumbnail& a, const Thumbnail& b) {
  float sum = 0;
  int count = 0;
  for (size_t i = 0; i < a.covered.size(); ++i) {
    if (!a.covered[i] && !b.covered[i]) continue;
    ++count;
    if (a.covered[i] != b.covered[i]) sum += 1;
    else sum += (std::abs(a.colour[i].r - b.colour[i].r) + std::abs(a.colour[i].g - b.colour[i].g) +
                 std::abs(a.colour[i].b - b.colour[i].b)) / 3;
  }
  return count ? sum / float(count) : 0;
}

// The mean difference between people of kinds `p` and `q` (pairs of
// different people only).
float meanDifference(const std::vector<Thumbnail>& t, Kind p, Kind q) {
  float sum = 0;
  int count = 0;
  for (int i = 0; i < kPeople; ++i)
    for (int j = i + 1; j < kPeople; ++j)
      if ((kRow[i] == p && kRow[j] == q) || (kRow[i] == q && kRow[j] == p)) sum += difference(t[i], t[j]), ++count;
  return count ? sum / float(count) : 0;
}

// `times` pixels for every one of `strip`'s, from the top left of `sheet` at `top`.
void paste(render::PixelImage& sheet, const render::PixelImage& strip, int top, int times) {
  for (int y = 0; y < strip.height() * times; ++y)
    for (int x = 0; x < strip.width() * times && x < sheet.width(); ++x) sheet.set(x, top + y, strip.at(x / times, y / times));
}

TEST_F(FigureKinds, SoldiersCiviliansMenWomenAndZombiesReadApartAtHipSize) {
  const glm::ivec2 hip(216, 40);
  aim(54.0f, kHipPixelsPerMetre, hip.y);
  const render::PixelImage with = draw(hip);
  showPeople(false);
  const render::PixelImage without = draw(hip);
  showPeople(true);
  const std::vector<Thumbnail> t = thumbnails(with, without);
  for (int i = 0; i < kPeople; ++i) {
    int covered = 0;
    for (bool c : t[i].covered) covered += c;
    EXPECT_GT(covered, 40) << people[i]->name() << " hardly shows";
  }
  const float soldierCivilian = (meanDifference(t, kSoldier, kCivilianMan) + meanDifference(t, kSoldier, kCivilianWoman)) / 2;
  const float soldiers = meanDifference(t, kSoldier, kSoldier);
  const float menWomen = meanDifference(t, kCivilianMan, kCivilianWoman);
  const float men = meanDifference(t, kCivilianMan, kCivilianMan), women = meanDifference(t, kCivilianWoman, kCivilianWoman);
  const float zombieCivilian = (meanDifference(t, kZombie, kCivilianMan) + meanDifference(t, kZombie, kCivilianWoman)) / 2;
  // Soldiers look like one another and unlike civilians: before their kit
  // was made broad and square the two differed only by 1.23 times (0.511
  // against 0.417); now 1.47 (0.496 against 0.337).
  EXPECT_GT(soldierCivilian, 1.4f * soldiers) << soldierCivilian << " against " << soldiers;
  EXPECT_GT(soldierCivilian, 0.45f);
  // Civilians differ among themselves (clothes, hats, bags, build), and
  // women from men and zombies from the living at least as much.
  // (Now 0.42, 0.47, 0.49 and 0.47.)
  EXPECT_GT(men, 0.35f);
  EXPECT_GT(women, 0.35f);
  EXPECT_GT(menWomen, 0.42f);
  EXPECT_GT(menWomen, (men + women) / 2) << "women read apart from men more than among themselves";
  EXPECT_GT(zombieCivilian, 0.42f);
}

TEST_F(FigureKinds, TheContactSheetMatchesItsReference) {
  struct Strip {
    float distance, pixelsPerMetre;
    glm::ivec2 size;
    int times;
  };
  const Strip strips[] = {{54.0f, kHipPixelsPerMetre, {216, 40}, 4}, {20.0f, 33.3f, {580, 100}, 2}, {8.0f, 70.0f, {1200, 180}, 1}};
  render::PixelImage sheet(1200, 160 + 200 + 180, 0x000000FF);
  int top = 0;
  for (const Strip& s : strips) {
    aim(s.distance, s.pixelsPerMetre, s.size.y);
    paste(sheet, draw(s.size), top, s.times);
    top += s.size.y * s.times;
  }
  EXPECT_TRUE(rendertest::matchesReference(sheet, "kinds_sheet.png", 24, 0.01));
}

}  // namespace
