// The chapter missions' crowds as the figure builder dresses them: women
// read as women from the rooftops only in a skirt or a dress, so every
// mission with a few civilians shows at least one, and across the thirty
// about half the civilians are women, most of them in skirts or dresses.
// The looks are the ones drawn (what the scene sets, the rest chosen from
// the name), so a crowd whose names all choose women in trousers fails.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "ConsoleGame.h"
#include "platform/scene/Scene.h"
#include "platform/view/Figure.h"
#include "render/scene/FigureBuilder.h"

namespace {

using render::FigureLook;

struct Crowd {
  int civilians = 0, women = 0, inSkirts = 0;
};

// The unarmed, unmarked people under `o`, switched on or not.
void count(const platform::SceneObject& o, Crowd& crowd) {
  if (const auto* f = o.getComponent<platform::Figure>();
      f && !f->standIn && !f->armed && !f->marked && !f->zombie) {
    const FigureLook look = render::FigureBuilder::lookOf(*f);
    ++crowd.civilians;
    if (look.woman) ++crowd.women;
    if (look.woman && look.outfit != FigureLook::Outfit::kTrousers) ++crowd.inSkirts;
  }
  for (size_t i = 0; i < o.childCount(); ++i) count(*o.child(i), crowd);
}

TEST(CrowdMix, EveryMissionShowsWomenAndMostWearSkirtsOrDresses) {
  rendertest::ConsoleGame game;
  ASSERT_TRUE(game.run(std::string(rendertest::kReturning) + "load Mission\nframes 1"));
  Crowd all;
  for (int m = 1; m <= 30; ++m) {
    const std::string path = "/Missions/Mission" + std::to_string(m);
    const platform::SceneObject* setup = game.scene().find(path);
    ASSERT_NE(setup, nullptr) << path;
    Crowd crowd;
    count(*setup, crowd);
    if (crowd.civilians >= 3) {
      EXPECT_GE(crowd.inSkirts, 1) << path << ": " << crowd.women << " women, none in a skirt or a dress";
      EXPECT_GE(crowd.civilians - crowd.women, 1) << path << ": no man among the civilians";
    }
    all.civilians += crowd.civilians;
    all.women += crowd.women;
    all.inSkirts += crowd.inSkirts;
  }
  std::cout << "civilians " << all.civilians << ", women " << all.women << ", in skirts or dresses " << all.inSkirts
            << "\n";
  EXPECT_GE(all.women * 10, all.civilians * 4);
  EXPECT_LE(all.women * 10, all.civilians * 6);
  EXPECT_GE(all.inSkirts * 2, all.women);
}

}  // namespace
