// What of the shadow map is drawn again: the still casters only when the
// box or they change, and the texels moving casters left last frame.
#include <gtest/gtest.h>

#include <vector>

#include "render/scene/ShadowCache.h"

namespace {

using platform::Vec2;
using render::ShadowCache;
using render::TexelRect;

constexpr int kMap = 512;

TEST(ShadowCache, StillCastersAreDrawnAgainOnlyWhenTheirKeyOrTheMapChanges) {
  ShadowCache cache;
  const std::vector<TexelRect> whole = {{0, 0, kMap, kMap}};
  EXPECT_TRUE(cache.begin(7, kMap)) << "nothing cached yet";
  EXPECT_EQ(cache.restore(), whole);
  EXPECT_FALSE(cache.begin(7, kMap));
  EXPECT_TRUE(cache.restore().empty()) << "nothing moved: the map read is as it was";
  EXPECT_TRUE(cache.begin(8, kMap)) << "the box or a still caster changed";
  EXPECT_EQ(cache.restore(), whole);
  EXPECT_TRUE(cache.begin(8, 2 * kMap)) << "a map of another size";
  EXPECT_EQ(cache.restore(), std::vector<TexelRect>({{0, 0, 2 * kMap, 2 * kMap}}));
  cache.forget();
  EXPECT_TRUE(cache.begin(8, 2 * kMap)) << "the maps were made again";
}

TEST(ShadowCache, WhereMovingCastersWereLastFrameIsCopiedBack) {
  ShadowCache cache;
  cache.begin(1, kMap);
  // A person at the middle of the map, a texel (1/256 of clip space) round.
  cache.moving(Vec2(-1.0f / 256), Vec2(1.0f / 256));
  EXPECT_FALSE(cache.begin(1, kMap));
  // Widened by a texel each side for the filtered lookups.
  EXPECT_EQ(cache.restore(), std::vector<TexelRect>({{254, 254, 258, 258}}));
  // The person moved on: this frame's place is restored next frame, not now.
  cache.moving(Vec2(0.5f), Vec2(0.5f + 1.0f / 256));
  EXPECT_EQ(cache.restore(), std::vector<TexelRect>({{254, 254, 258, 258}}));
  EXPECT_FALSE(cache.begin(1, kMap));
  EXPECT_EQ(cache.restore(), std::vector<TexelRect>({{383, 383, 386, 386}}));
  EXPECT_FALSE(cache.begin(1, kMap));
  EXPECT_TRUE(cache.restore().empty()) << "they have gone";
}

TEST(ShadowCache, NearbyCastersAreCopiedBackInOneRectAndFarOnesApart) {
  ShadowCache cache;
  cache.begin(1, kMap);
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
