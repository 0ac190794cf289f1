/*
 * Serves Bullet's allocations from size classes cut out of larger chunks. A request is turned into
 * a class, then taken from that class's free list or, when that is empty, from the unused tail of
 * its newest chunk. A released block is traced to its chunk by address, which gives its class, and
 * goes to the front of that free list. The lists, tails, chunk table and counters share one mutex.
 */
#include "platform/physics/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SNIPER_HEAP_POISONING 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SNIPER_HEAP_POISONING 1
#endif
#endif

#if SNIPER_HEAP_POISONING
#include <sanitizer/asan_interface.h>
// Free blocks, the unused tails of chunks and the slack beyond each request
// are poisoned, so the address sanitizer still sees Bullet read a released
// block or write past the end of one.
#define SNIPER_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define SNIPER_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
// Without the sanitizer the arguments are still evaluated, so both builds use the same variables.
#define SNIPER_POISON(p, n) ((void)(p), (void)(n))
#define SNIPER_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace platform {

namespace {
constexpr std::size_t kSmallStep = 16;
constexpr std::size_t kSmallLargest = 512;
constexpr std::size_t kChunkBytes = 64 * 1024;

static_assert(kSmallLargest / kSmallStep == 32, "the small classes are 16-byte steps up to 512 bytes");

void* allocateForBullet(std::size_t bytes) { return BulletHeap::process().allocate(bytes); }
void releaseForBullet(void* block) { BulletHeap::process().release(block); }
}  // namespace

BulletHeap::~BulletHeap() {
  for (const Chunk& c : chunks_) {
    SNIPER_UNPOISON(c.begin, c.bytes);
    std::free(c.begin);
  }
}

BulletHeap& BulletHeap::process() {
  // Never destroyed: Bullet objects in static storage may release blocks
  // after main has returned.
  static BulletHeap* heap = new BulletHeap;
  return *heap;
}

void BulletHeap::install() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The pool is made before Bullet can call the hooks.
    process();
    btAlignedAllocSetCustom(allocateForBullet, releaseForBullet);
  });
}

// Rounds up to a class index. Zero counts as one byte and gives class 0; 17 bytes give class 1 (32
// bytes); 513 give class 32 (1024 bytes); 1025 give class 33.
int BulletHeap::classOf(std::size_t bytes) {
  if (bytes <= kSmallLargest) return static_cast<int>((std::max<std::size_t>(bytes, 1) + kSmallStep - 1) / kSmallStep) - 1;
  int sizeClass = kSmallClasses;
  for (std::size_t size = 2 * kSmallLargest; size < bytes; size *= 2) ++sizeClass;
  return sizeClass;
}

// The inverse of classOf: class 1 is 32 bytes, class 33 is 1024 shifted left once, 2048.
std::size_t BulletHeap::classBytes(int sizeClass) {
  if (sizeClass < kSmallClasses) return static_cast<std::size_t>(sizeClass + 1) * kSmallStep;
  return (2 * kSmallLargest) << (sizeClass - kSmallClasses);
}

void* BulletHeap::allocate(std::size_t bytes) {
  if (bytes > kLargestClass) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++stats_.largeBlocks;
    return std::malloc(bytes);
  }
  const int sizeClass = classOf(bytes);
  std::lock_guard<std::mutex> lock(mutex_);
  void* block = nullptr;
  if (FreeBlock* b = free_[static_cast<std::size_t>(sizeClass)]) {
    // A free block is wholly poisoned, so its link must be opened before it is read.
    SNIPER_UNPOISON(b, sizeof(FreeBlock));
    free_[static_cast<std::size_t>(sizeClass)] = b->next;
    block = b;
  } else {
    block = takeFromChunk(sizeClass);
    if (!block) return nullptr;
  }
  // Opens the requested bytes and not the whole class size, so an overrun into the slack is
  // caught.
  SNIPER_UNPOISON(block, bytes);
  ++stats_.blocksInUse;
  return block;
}

// Needs mutex_ held. It does not count the block; allocate does that for both sources.
void* BulletHeap::takeFromChunk(int sizeClass) {
  const auto k = static_cast<std::size_t>(sizeClass);
  const std::size_t size = classBytes(sizeClass);
  // What is left of the old chunk is smaller than one block and is given up; the chunk itself
  // stays in the table.
  if (!tail_[k] || static_cast<std::size_t>(tailEnd_[k] - tail_[k]) < size) {
    const std::size_t bytes = std::max(kChunkBytes, size);
    auto* begin = static_cast<char*>(std::malloc(bytes));
    if (!begin) return nullptr;
    SNIPER_POISON(begin, bytes);
    const Chunk chunk{begin, bytes, sizeClass};
    // Kept in address order, because chunkHolding searches by halves.
    chunks_.insert(std::upper_bound(chunks_.begin(), chunks_.end(), chunk,
                                    [](const Chunk& a, const Chunk& b) { return a.begin < b.begin; }),
                   chunk);
    tail_[k] = begin;
    tailEnd_[k] = begin + bytes;
    ++stats_.chunks;
    stats_.chunkBytes += bytes;
  }
  char* block = tail_[k];
  tail_[k] += size;
  return block;
}

const BulletHeap::Chunk* BulletHeap::chunkHolding(const void* block) const {
  const char* p = static_cast<const char*>(block);
  // Finds the first chunk starting after the block; only the one before it can hold the block.
  auto after = std::upper_bound(chunks_.begin(), chunks_.end(), p,
                                [](const char* q, const Chunk& c) { return q < c.begin; });
  if (after == chunks_.begin()) return nullptr;
  const Chunk& c = *(after - 1);
  return p < c.begin + c.bytes ? &c : nullptr;
}

void BulletHeap::release(void* block) {
  if (!block) return;
  std::unique_lock<std::mutex> lock(mutex_);
  const Chunk* chunk = chunkHolding(block);
  if (!chunk) {
    // Not one of ours: a large block, or one made before the pool was installed.
    lock.unlock();
    std::free(block);
    return;
  }
  const auto k = static_cast<std::size_t>(chunk->sizeClass);
  // The link to the next free block is stored in the released block itself, so it is written
  // before the block is poisoned.
  SNIPER_UNPOISON(block, sizeof(FreeBlock));
  auto* b = static_cast<FreeBlock*>(block);
  b->next = free_[k];
  free_[k] = b;
  SNIPER_POISON(block, classBytes(chunk->sizeClass));
  --stats_.blocksInUse;
}

BulletHeap::Stats BulletHeap::stats() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return stats_;
}

}  // namespace platform
