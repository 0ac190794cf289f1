// Each rifle's picture (armory lists, buy panels) wears the colours of the
// rifle's own model: a tan rifle on the stand is not a brown one on the
// panel that sells it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/GameSession.h"
#include "characters/WeaponsController.h"
#include "platform/Engine.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Scene.h"
#include "platform/store/ProfileStore.h"
#include "platform/view/Shape.h"
#include "render/ui/GamePictures.h"

namespace {

const platform::SceneObject* findNamed(const platform::SceneObject& o, const std::string& name) {
  if (o.name() == name) return &o;
  for (size_t i = 0; i < o.childCount(); ++i)
    if (const platform::SceneObject* f = findNamed(*o.child(i), name)) return f;
  return nullptr;
}

struct Mean {
  double r = 0, g = 0, b = 0;
};

// The stock's mean colour, from a patch every stock shape covers.
Mean stockOf(const render::PixelImage& picture) {
  Mean m;
  int n = 0;
  for (int y = 56; y < 84; ++y)
    for (int x = 20; x < 40; ++x) {
      const uint32_t p = picture.at(x, y);
      if ((p & 0xFF) < 200) continue;  // only what is painted solid
      m.r += double(p >> 24);
      m.g += double((p >> 16) & 0xFF);
      m.b += double((p >> 8) & 0xFF);
      ++n;
    }
  if (n) m.r /= n, m.g /= n, m.b /= n;
  return m;
}

TEST(RiflePictures, EachPictureWearsItsModelsStockColour) {
  platform::StaticRegistry::instance().resetAll();
  app::SessionOptions so;
  so.loadFirstScene = false;
  app::GameSession session(so);
  platform::Engine& engine = session.engine();
  engine.services().profile->setInt("currentmission", 1);
  engine.loadSceneNow("Mission");
  engine.frame();
  const auto* rig = engine.scene()->firstOfType<game::WeaponsController>(true);
  ASSERT_NE(rig, nullptr);

  // Pictures by rifle number, as the catalogue and the 3D armory name them.
  const struct {
    int rifle;
    const char* picture;
    const char* stockPart;
  } cases[] = {
      {1, "rifle-xm109", "Comb"},     {2, "rifle-tac330", "Comb"},      {3, "rifle-xm200", "Comb"},
      {3, "rifle-xm500", "Comb"},     {4, "rifle-amr2", "Comb"},        {4, "rifle-cheyatam200", "Comb"},
      {5, "rifle-dmr25", "Comb"},     {5, "rifle-dmr500", "Comb"},      {6, "rifle-m25", "Comb"},
      {7, "rifle-dsr50", "Shoulder"}, {8, "rifle-sakotrg", "Comb"},     {9, "rifle-dragonov", "Comb"},
  };
  for (const auto& c : cases) {
    ASSERT_LT(size_t(c.rifle), rig->weapons.size());
    ASSERT_NE(rig->weapons[size_t(c.rifle)], nullptr) << c.rifle;
    const platform::SceneObject* part = findNamed(*rig->weapons[size_t(c.rifle)], c.stockPart);
    ASSERT_NE(part, nullptr) << c.picture;
    const platform::Vec4 model = part->getComponent<platform::Shape>()->color;
    render::PixelImage picture;
    ASSERT_TRUE(render::GamePictures::paint(c.picture, picture)) << c.picture;
    const Mean seen = stockOf(picture);
    // The painted stock is shaded lighter at the top and darker below; its
    // mean stays within this of the model's colour in each channel.
    const double tolerance = 40;
    EXPECT_NEAR(seen.r, model.x * 255, tolerance) << c.picture;
    EXPECT_NEAR(seen.g, model.y * 255, tolerance) << c.picture;
    EXPECT_NEAR(seen.b, model.z * 255, tolerance) << c.picture;
  }
}

}  // namespace
