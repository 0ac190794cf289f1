// Bullet's pool: blocks big enough and aligned for every size, released blocks
// handed out again, blocks it never made passed to free(), many threads at
// once, and a Bullet world whose steady frames take nothing new from the C
// heap.
#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/BulletHeap.h"

namespace {

using platform::BulletHeap;

bool aligned(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % BulletHeap::kAlignment == 0; }

TEST(BulletHeap, EverySizeGetsAnAlignedBlockOfItsOwn) {
  BulletHeap heap;
  const std::size_t sizes[] = {0, 1, 15, 16, 17, 48, 100, 511, 512, 513, 1000, 1024, 1025, 4096, 20000,
                               BulletHeap::kLargestClass, BulletHeap::kLargestClass + 1};
  std::vector<std::pair<char*, std::size_t>> blocks;
  for (int round = 0; round < 3; ++round)
    for (std::size_t size : sizes) {
      auto* p = static_cast<char*>(heap.allocate(size));
      ASSERT_NE(p, nullptr) << size;
      EXPECT_TRUE(aligned(p)) << size;
      // Filled to the last byte: the sanitizers catch a block shorter than asked.
      std::memset(p, static_cast<int>(blocks.size() & 0x7f), size);
      blocks.emplace_back(p, size);
    }
  // No block overlaps another, and each still holds what was written into it.
  std::vector<std::pair<char*, std::size_t>> sorted = blocks;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 1; i < sorted.size(); ++i)
    EXPECT_LE(sorted[i - 1].first + sorted[i - 1].second, sorted[i].first);
  for (std::size_t i = 0; i < blocks.size(); ++i)
    for (std::size_t b = 0; b < blocks[i].second; b += 97) ASSERT_EQ(blocks[i].first[b], static_cast<char>(i & 0x7f));
  EXPECT_EQ(heap.stats().blocksInUse, 3 * static_cast<long>(std::size(sizes)) - 3);  // the large ones are malloc's
  EXPECT_EQ(heap.stats().largeBlocks, 3);
  for (const auto& [p, size] : blocks) heap.release(p);
  EXPECT_EQ(heap.stats().blocksInUse, 0);
}

TEST(BulletHeap, ReleasedBlocksAreHandedOutAgainSoAChurnTakesNoNewMemory) {
  BulletHeap heap;
  void* first = heap.allocate(40);
  heap.release(first);
  EXPECT_EQ(heap.allocate(33), first) << "the same class, the block just released";
  heap.release(first);

  // What a busy physics step does: a few hundred blocks of mixed sizes made
  // and dropped, again and again.
  auto churn = [&heap] {
    std::vector<void*> live;
    for (int i = 0; i < 300; ++i) live.push_back(heap.allocate(static_cast<std::size_t>(24 + (i * 37) % 2000)));
    for (std::size_t i = 0; i < live.size(); i += 2) heap.release(live[i]);
    for (std::size_t i = 0; i < live.size(); i += 2) live[i] = heap.allocate(static_cast<std::size_t>(24 + (i * 53) % 2000));
    for (void* p : live) heap.release(p);
  };
  churn();
  const BulletHeap::Stats warm = heap.stats();
  for (int frame = 0; frame < 100; ++frame) churn();
  EXPECT_EQ(heap.stats().chunks, warm.chunks);
  EXPECT_EQ(heap.stats().chunkBytes, warm.chunkBytes);
  EXPECT_EQ(heap.stats().blocksInUse, 0);
}

TEST(BulletHeap, ABlockItNeverMadeGoesToFree) {
  BulletHeap heap;
  void* mine = heap.allocate(64);
  // Made by malloc before the pool was there: released through the pool all
  // the same (the sanitizers would see a wrong free).
  void* before = std::malloc(64);
  heap.release(before);
  heap.release(nullptr);
  EXPECT_EQ(heap.stats().blocksInUse, 1);
  heap.release(mine);
  EXPECT_EQ(heap.stats().blocksInUse, 0);
}

TEST(BulletHeap, ThreadsShareItWithoutHandingOutABlockTwice) {
  BulletHeap heap;
  constexpr int kThreads = 4;
  std::vector<std::thread> threads;
  std::vector<int> damaged(kThreads, 0);
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&heap, &damaged, t] {
      std::vector<unsigned char*> live;
      for (int i = 0; i < 20000; ++i) {
        const auto size = static_cast<std::size_t>(16 + (i * 31 + t * 7) % 700);
        auto* p = static_cast<unsigned char*>(heap.allocate(size));
        std::memset(p, t + 1, size);
        live.push_back(p);
        if (live.size() > 64) {
          // A block another thread was also given would hold its mark.
          unsigned char* q = live.front();
          if (q[0] != t + 1) ++damaged[static_cast<std::size_t>(t)];
          heap.release(q);
          live.erase(live.begin());
        }
      }
      for (unsigned char* q : live) heap.release(q);
    });
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(damaged[static_cast<std::size_t>(t)], 0) << "thread " << t;
  EXPECT_EQ(heap.stats().blocksInUse, 0);
}

#if defined(__SANITIZE_ADDRESS__)
// The pool keeps the address sanitizer's eyes on Bullet: a released block,
// and the slack of a block beyond what was asked, are poisoned.
TEST(BulletHeapDeathTest, TheSanitizerSeesAReleasedBlockAndTheSlackBeyondARequest) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  BulletHeap heap;
  auto* released = static_cast<volatile char*>(heap.allocate(40));
  heap.release(const_cast<char*>(released));
  EXPECT_DEATH(released[8] = 1, "use-after-poison");
  auto* block = static_cast<volatile char*>(heap.allocate(40));  // a 48-byte block
  block[39] = 1;
  EXPECT_DEATH(block[44] = 1, "use-after-poison");
  heap.release(const_cast<char*>(block));
}
#endif

struct BulletWorldHeap : physicstest::PhysicsTest {};

TEST_F(BulletWorldHeap, BulletAllocatesFromThePoolAndASteadySceneTakesNothingNew) {
  // Followers moved every frame (their broadphase nodes move between Bullet's
  // trees) and a body falling onto the ground and settling.
  std::string objects = physicstest::box("Ground", "[0, -0.5, 0]", "[100, 1, 100]");
  for (int i = 0; i < 40; ++i)
    objects += "," + physicstest::box("F" + std::to_string(i), "[" + std::to_string(i * 2 - 40) + ", 1, 0]", "[0.5, 1.8, 0.5]");
  objects += R"(, {"name": "Crate", "position": [0, 4, 3], "components": [
                 {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "Rigidbody", "mass": 1}]})";
  load(objects);
  const BulletHeap::Stats loaded = BulletHeap::process().stats();

  // Bullet's own allocation call lands in the pool, aligned as asked.
  void* p = btAlignedAlloc(100, 16);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
  EXPECT_EQ(BulletHeap::process().stats().blocksInUse, loaded.blocksInUse + 1);
  btAlignedFree(p);
  EXPECT_EQ(BulletHeap::process().stats().blocksInUse, loaded.blocksInUse);

  auto walk = [this](int frames, int from) {
    for (int f = from; f < from + frames; ++f) {
      for (int i = 0; i < 40; ++i) {
        const float z = static_cast<float>((f + i) % 80) * 0.1f;
        find(("/F" + std::to_string(i)).c_str())->transform().setPosition({static_cast<float>(i * 2 - 40), 1.0f, z});
      }
      engine.frame();
    }
  };
  walk(200, 0);
  const BulletHeap::Stats warm = BulletHeap::process().stats();
  EXPECT_GT(warm.blocksInUse, 0);
  walk(400, 200);
  const BulletHeap::Stats after = BulletHeap::process().stats();
  EXPECT_EQ(after.chunks, warm.chunks);
  EXPECT_EQ(after.largeBlocks, warm.largeBlocks);
}

}  // namespace
