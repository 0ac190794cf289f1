// The people of every scene of the build wear clothes that read as clothes:
// no shirt or trousers lies near a skin tone (the tones a figure's skin is
// chosen from, and a skin the scene sets), or at hip size a shirt reads as a
// bare back and trousers as bare legs. Near is measured on what makes skin
// look like skin: its hue and saturation (the chroma s·(cos h, sin h) of HSV),
// with brightness counting half, since light and shade move it anyway; tones
// between two neighbouring skin tones are skin too. Zombies are left out:
// their skin is grey-green, unlike any of these.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frontend/MenuFixture.h"
#include "platform/scene/Scene.h"
#include "platform/view/Figure.h"

namespace {

using platform::Figure;
using platform::SceneObject;
using platform::Vec3;
using platform::Vec4;

constexpr float kLeastFromSkin = 0.24f;

std::string show(const Vec4& c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Brightness (halved), then the chroma's two axes.
Vec3 skinSpace(const Vec4& c) {
  const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
  const float s = hi > 0 ? (hi - lo) / hi : 0;
  float h = 0;  // degrees
  if (hi > lo) {
    if (hi == c.r) h = 60 * std::fmod((c.g - c.b) / (hi - lo) + 6, 6.0f);
    else if (hi == c.g) h = 60 * ((c.b - c.r) / (hi - lo) + 2);
    else h = 60 * ((c.r - c.g) / (hi - lo) + 4);
  }
  const float a = h * 3.14159265f / 180;
  return {0.5f * hi, s * std::cos(a), s * std::sin(a)};
}

float toSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
  const Vec3 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
  return glm::length(p - (a + t * ab));
}

// How far a colour lies from skin: the nearest point on the line through
// the skin tones, fairest to darkest, or from the scene's own skin.
float fromSkin(const Vec4& c, const Vec4& ownSkin) {
  const Vec3 p = skinSpace(c);
  float nearest = ownSkin.a > 0 ? glm::length(p - skinSpace(ownSkin)) : 1e9f;
  for (int i = 0; i + 1 < Figure::kSkinToneCount; ++i)
    nearest = std::min(nearest, toSegment(p, skinSpace(Figure::kSkinTones[i]), skinSpace(Figure::kSkinTones[i + 1])));
  return nearest;
}

bool readsAsSkin(const Vec4& c, const Vec4& ownSkin = Vec4(0)) { return fromSkin(c, ownSkin) < kLeastFromSkin; }

TEST(ClothesColour, SkinLikeColoursAreToldFromClear) {
  // Colours the scenes' people once wore: the civilian template's rust red,
  // tan and brown shirts, cream, khaki and brown trousers; each read as skin
  // at hip size.
  const Vec4 skinLike[] = {{0.7f, 0.3f, 0.25f, 1},  {0.5f, 0.36f, 0.24f, 1},  {0.7f, 0.45f, 0.3f, 1},
                           {0.8f, 0.75f, 0.6f, 1},  {0.4f, 0.32f, 0.22f, 1},  {0.6f, 0.55f, 0.45f, 1},
                           {0.35f, 0.3f, 0.22f, 1}, {0.3f, 0.22f, 0.2f, 1},   {0.3f, 0.26f, 0.2f, 1},
                           {0.5f, 0.46f, 0.38f, 1}};
  for (const Vec4& c : skinLike) EXPECT_TRUE(readsAsSkin(c)) << show(c) << " " << fromSkin(c, Vec4(0));
  for (const Vec4& tone : Figure::kSkinTones) EXPECT_TRUE(readsAsSkin(tone));
  // A tone halfway between two skin tones is skin as well.
  EXPECT_TRUE(readsAsSkin((Figure::kSkinTones[1] + Figure::kSkinTones[2]) * 0.5f));

  // Clothes that stay clear of every skin: white, greys, charcoal, black,
  // navy and denim, a soldier's olive, strong red, yellow, purple, green, blue.
  const Vec4 clear[] = {{0.9f, 0.9f, 0.88f, 1},  {0.62f, 0.62f, 0.66f, 1}, {0.2f, 0.2f, 0.22f, 1},
                        {0.1f, 0.1f, 0.12f, 1},  {0.12f, 0.16f, 0.32f, 1}, {0.25f, 0.28f, 0.4f, 1},
                        {0.3f, 0.34f, 0.22f, 1}, {0.72f, 0.16f, 0.16f, 1}, {0.9f, 0.78f, 0.2f, 1},
                        {0.5f, 0.3f, 0.6f, 1},   {0.12f, 0.62f, 0.22f, 1}, {0.22f, 0.36f, 0.7f, 1}};
  for (const Vec4& c : clear) EXPECT_FALSE(readsAsSkin(c)) << show(c) << " " << fromSkin(c, Vec4(0));

  // A skin the scene sets counts too, whatever its tone.
  const Vec4 grey{0.55f, 0.55f, 0.58f, 1};
  EXPECT_FALSE(readsAsSkin(grey));
  EXPECT_TRUE(readsAsSkin(grey, Vec4(0.52f, 0.52f, 0.55f, 1)));
}

class ClothesInScenes : public menutest::MenuTest {
 protected:
  ClothesInScenes() : MenuTest(menutest::sceneDir()) {}

  // Every figure under `o`, switched on or not, but ragdolls' stand-ins
  // (which take the look of whoever fell) and zombies.
  void collect(const SceneObject& o, std::vector<const Figure*>& out) {
    if (const Figure* f = o.getComponent<Figure>(); f && !f->standIn && !f->zombie) out.push_back(f);
    for (size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), out);
  }
};

TEST_F(ClothesInScenes, NoOneWearsSkinColouredClothes) {
  int people = 0;
  for (int index = 0; index < static_cast<int>(engine->sceneList().size()); ++index) {
    engine->loadSceneNow(index);
    std::vector<const Figure*> figures;
    for (const auto& root : engine->scene()->roots()) collect(*root, figures);
    for (const Figure* f : figures) {
      ++people;
      EXPECT_FALSE(readsAsSkin(f->shirtColor, f->skinColor))
          << f->object().path() << "'s shirt " << show(f->shirtColor) << " lies "
          << fromSkin(f->shirtColor, f->skinColor) << " from skin";
      EXPECT_FALSE(readsAsSkin(f->trouserColor, f->skinColor))
          << f->object().path() << "'s trousers " << show(f->trouserColor) << " lie "
          << fromSkin(f->trouserColor, f->skinColor) << " from skin";
    }
  }
  // The chapter's and the region levels' people were all looked at.
  EXPECT_GT(people, 200);
}

}  // namespace
