// What of the shadow map is drawn again: the still casters once the box
// and they stand, none while they change every frame, and the texels
// moving casters left last frame.
#include <gtest/gtest.h>

#include <vector>

#include "render/scene/ShadowCache.h"

namespace {

using platform::Vec2;
using render::ShadowCache;
using render::TexelRect;

constexpr int kMap = 512;

TEST(ShadowCache, StillCastersAreKeptOnceTheirKeyStandsForAFrame) {
  using Step = ShadowCache::Step;
  const std::vector<TexelRect> whole = {{0, 0, kMap, kMap}};
  struct Frame {
    const char* what;
    uint64_t key;
    int size;
    Step step;
  };
  const Frame frames[] = {
      {"nothing seen yet", 7, kMap, Step::kMoving},
      {"as last frame: the still map is drawn", 7, kMap, Step::kSettled},
      {"kept", 7, kMap, Step::kKept},
      {"the box or a still caster changed", 8, kMap, Step::kMoving},
      {"and again (the view pans)", 9, kMap, Step::kMoving},
      {"the view stopped", 9, kMap, Step::kSettled},
      {"a map of another size", 9, 2 * kMap, Step::kMoving},
      {"kept at that size", 9, 2 * kMap, Step::kSettled},
  };
  ShadowCache cache;
  for (const Frame& f : frames) {
    EXPECT_EQ(cache.begin(f.key, f.size), f.step) << f.what;
    if (f.step == Step::kSettled) {
      EXPECT_EQ(cache.restore(), std::vector<TexelRect>({{0, 0, f.size, f.size}})) << f.what;
    } else {
      EXPECT_TRUE(cache.restore().empty()) << f.what << ": nothing moved";
    }
  }
  cache.forget();
  EXPECT_EQ(cache.begin(9, 2 * kMap), Step::kMoving) << "the maps were made again";
}

// A cache whose still map is kept.
ShadowCache kept() {
  ShadowCache cache;
  cache.begin(1, kMap);
  cache.begin(1, kMap);
  return cache;
}

TEST(ShadowCache, WhereMovingCastersWereLastFrameIsCopiedBack) {
  ShadowCache cache = kept();
  // A person at the middle of the map, a texel (1/256 of clip space) round.
  cache.moving(Vec2(-1.0f / 256), Vec2(1.0f / 256));
  EXPECT_EQ(cache.begin(1, kMap), ShadowCache::Step::kKept);
  // Widened by a texel each side for the filtered lookups.
  EXPECT_EQ(cache.restore(), std::vector<TexelRect>({{254, 254, 258, 258}}));
  // The person moved on: this frame's place is restored next frame, not now.
  cache.moving(Vec2(0.5f), Vec2(0.5f + 1.0f / 256));
  EXPECT_EQ(cache.restore(), std::vector<TexelRect>({{254, 254, 258, 258}}));
  cache.begin(1, kMap);
  EXPECT_EQ(cache.restore(), std::vector<TexelRect>({{383, 383, 386, 386}}));
  cache.begin(1, kMap);
  EXPECT_TRUE(cache.restore().empty()) << "they have gone";
}

TEST(ShadowCache, NearbyCastersAreCopiedBackInOneRectAndFarOnesApart) {
  ShadowCache cache = kept();
  cache.moving(Vec2(0.0f), Vec2(0.02f));
  cache.moving(Vec2(0.02f, 0.0f), Vec2(0.04f, 0.02f));
  cache.begin(1, kMap);
  EXPECT_EQ(cache.restore(), std::vector<TexelRect>({{255, 255, 268, 263}}));
  cache.moving(Vec2(-0.9f), Vec2(-0.88f));
  cache.moving(Vec2(0.88f), Vec2(0.9f));
  cache.begin(1, kMap);
  EXPECT_EQ(cache.restore().size(), 2u);
}

TEST(ShadowCache, TexelsOfACasterStayOnTheMap) {
  struct Case {
    Vec2 lo, hi;
    TexelRect texels;
  };
  const Case cases[] = {
      {Vec2(-1.0f), Vec2(1.0f), {0, 0, kMap, kMap}},
      {Vec2(-3.0f, 0.0f), Vec2(-0.99f, 0.01f), {0, 255, 4, 260}},  // over the left edge
      {Vec2(1.5f), Vec2(2.0f), {}},                                 // off the map
      {Vec2(-2.0f), Vec2(-1.5f), {}},
  };
  for (const Case& c : cases) {
    const TexelRect r = ShadowCache::texelsOf(c.lo, c.hi, kMap);
    EXPECT_EQ(r, c.texels) << c.lo.x << " " << c.hi.x;
  }
}

}  // namespace
