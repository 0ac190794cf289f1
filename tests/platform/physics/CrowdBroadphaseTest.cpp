// The crowd broadphase: members of the apart group never pair with one
// another even when their filters would let them, but every pair between them
// and the others is found whichever side moved or rested, pairs that came
// apart are dropped, and rays and box queries see both parts.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/physics/CrowdBroadphase.h"

namespace {

constexpr int kCrowd = 2;
constexpr int kBody = 1;
constexpr int kEveryGroup = -1;  // the filters allow every pair: only the broadphase can keep crowd pairs out

class CrowdBroadphaseTest : public testing::Test {
 protected:
  btBroadphaseProxy* add(int group, const btVector3& at, float half = 0.5f) {
    const btVector3 h(half, half, half);
    auto* p = broadphase.createProxy(at - h, at + h, BOX_SHAPE_PROXYTYPE, nullptr, group, kEveryGroup, &dispatcher);
    proxies.push_back(p);
    return p;
  }
  void move(btBroadphaseProxy* p, const btVector3& at, float half = 0.5f) {
    const btVector3 h(half, half, half);
    broadphase.setAabb(p, at - h, at + h, &dispatcher);
  }
  void destroy(btBroadphaseProxy* p) {
    for (auto& q : proxies)
      if (q == p) q = nullptr;
    broadphase.destroyProxy(p, &dispatcher);
  }
  void TearDown() override {
    for (auto* p : proxies)
      if (p) broadphase.destroyProxy(p, &dispatcher);
    EXPECT_EQ(broadphase.apartCount() + broadphase.otherCount(), 0);
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) broadphase.calculateOverlappingPairs(&dispatcher);
  }
  // The cache's pairs by the proxies' places in `proxies`.
  std::set<std::pair<int, int>> pairs() {
    std::set<std::pair<int, int>> out;
    btBroadphasePairArray& array = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < array.size(); ++i) {
      int a = indexOf(array[i].m_pProxy0), b = indexOf(array[i].m_pProxy1);
      out.insert({std::min(a, b), std::max(a, b)});
    }
    return out;
  }
  int indexOf(const btBroadphaseProxy* p) const {
    for (size_t i = 0; i < proxies.size(); ++i)
      if (proxies[i] == p) return static_cast<int>(i);
    return -1;
  }

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  platform::CrowdBroadphase broadphase{kCrowd};
  std::vector<btBroadphaseProxy*> proxies;
};

TEST_F(CrowdBroadphaseTest, APackedCrowdPairsOnlyWithTheBodiesAmongIt) {
  // Twenty boxes 2 cm apart, every one overlapping every other.
  for (int i = 0; i < 20; ++i) add(kCrowd, btVector3(0.02f * static_cast<float>(i), 0, 0));
  add(kBody, btVector3(0, 0, 0));        // 20: overlaps the whole crowd
  add(kBody, btVector3(1.25f, 0, 0));    // 21: overlaps the crowd from 13 on
  add(kBody, btVector3(0.3f, 0.5f, 0));  // 22: overlaps the crowd, 20 and 21
  add(kBody, btVector3(50, 0, 0));       // 23: far off
  steps(1);
  std::set<std::pair<int, int>> expected{{20, 22}, {21, 22}};  // bodies still meet bodies
  for (int i = 0; i < 20; ++i) {
    expected.insert({i, 20});
    expected.insert({i, 22});
    if (i >= 13) expected.insert({i, 21});
  }
  EXPECT_EQ(pairs(), expected);
  EXPECT_EQ(broadphase.apartCount(), 20);
  EXPECT_EQ(broadphase.otherCount(), 4);
}

TEST_F(CrowdBroadphaseTest, PairsAreFoundWhicheverSideMovesAndDroppedWhenApart) {
  auto* walker = add(kCrowd, btVector3(0, 0, 0));
  auto* body = add(kBody, btVector3(10, 0, 0));
  auto* ground = add(kCrowd, btVector3(0, -10, 0), 2.0f);
  steps(4);  // the body has rested long enough to sit in the resting tree
  EXPECT_TRUE(pairs().empty());

  struct Case {
    const char* what;
    btBroadphaseProxy* mover;
    btVector3 to;
    std::set<std::pair<int, int>> expected;
  };
  const Case cases[] = {
      {"a walker walks into a resting body", walker, btVector3(9.5f, 0, 0), {{0, 1}}},
      {"it walks away again", walker, btVector3(0, 0, 0), {}},
      {"the body falls onto the ground", body, btVector3(0, -7.8f, 0), {{1, 2}}},
      {"a walker walks onto the ground beside it: never a pair", walker, btVector3(1.5f, -7.8f, 0), {{1, 2}}},
      {"the body is thrown far off", body, btVector3(100, 0, 0), {}},
  };
  for (const Case& c : cases) {
    move(c.mover, c.to, c.mover == ground ? 2.0f : 0.5f);
    steps(30);  // the clean-up goes through a share of the pairs each step
    EXPECT_EQ(pairs(), c.expected) << c.what;
  }

  destroy(walker);
  move(body, btVector3(0, -7.8f, 0));
  steps(3);
  EXPECT_EQ(pairs(), (std::set<std::pair<int, int>>{{1, 2}}));
  destroy(ground);
  EXPECT_TRUE(pairs().empty());
}

TEST_F(CrowdBroadphaseTest, ACrowdSpawnedOnOneSpotStillMakesAShallowTree) {
  // Spawned where their objects start, then placed on a 40 x 50 grid as their movers first run.
  constexpr int kWalkers = 2000;
  for (int i = 0; i < kWalkers; ++i) add(kCrowd, btVector3(0, 0, 0));
  steps(1);
  EXPECT_LT(broadphase.apartDepth(), 40) << "every insert walks down a chain";
  for (int i = 0; i < kWalkers; ++i)
    move(proxies[static_cast<size_t>(i)], btVector3(2.0f * static_cast<float>(i % 40), 0, 2.0f * static_cast<float>(i / 40)));
  add(kBody, btVector3(41, 0, 41), 1.2f);  // overlaps the four walkers round (41, 41)
  steps(1);
  EXPECT_LT(broadphase.apartDepth(), 40);
  EXPECT_EQ(pairs(), (std::set<std::pair<int, int>>{{20 * 40 + 20, kWalkers}, {20 * 40 + 21, kWalkers},
                                                    {21 * 40 + 20, kWalkers}, {21 * 40 + 21, kWalkers}}));
}

struct Collect final : btBroadphaseRayCallback {
  bool process(const btBroadphaseProxy* p) override {
    seen.insert(p);
    return true;
  }
  std::set<const btBroadphaseProxy*> seen;
};

TEST_F(CrowdBroadphaseTest, RaysAndBoxQueriesSeeBothParts) {
  auto* walker = add(kCrowd, btVector3(5, 0, 0));
  auto* body = add(kBody, btVector3(10, 0, 0));
  add(kCrowd, btVector3(0, 5, 0));  // off the ray
  steps(4);
  move(walker, btVector3(6, 0, 0));  // one that just moved as well as resting ones

  Collect ray;
  const btVector3 from(0, 0, 0), to(20, 0, 0);
  const btVector3 dir = (to - from).normalized();
  ray.m_rayDirectionInverse = btVector3(1.0f / dir.x(), BT_LARGE_FLOAT, BT_LARGE_FLOAT);
  ray.m_signs[0] = ray.m_rayDirectionInverse[0] < 0;
  ray.m_signs[1] = ray.m_rayDirectionInverse[1] < 0;
  ray.m_signs[2] = ray.m_rayDirectionInverse[2] < 0;
  ray.m_lambda_max = (to - from).dot(dir);
  broadphase.rayTest(from, to, ray);
  EXPECT_EQ(ray.seen, (std::set<const btBroadphaseProxy*>{walker, body}));

  Collect box;
  broadphase.aabbTest(btVector3(4, -1, -1), btVector3(11, 1, 1), box);
  EXPECT_EQ(box.seen, (std::set<const btBroadphaseProxy*>{walker, body}));

  btVector3 lo, hi;
  broadphase.getBroadphaseAabb(lo, hi);
  EXPECT_LE(lo.y(), -0.5f);
  EXPECT_GE(hi.y(), 5.5f);
  EXPECT_GE(hi.x(), 10.5f);
}

}  // namespace
