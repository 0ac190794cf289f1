// Bullet's heap: Bullet allocates everything (tree nodes, pair arrays, shapes)
// through its aligned-allocation hooks, which by default take each block from
// malloc. Moving bodies make and drop broadphase nodes every step, so a busy
// frame went to the C heap a couple of hundred times. This pool hands out
// blocks from size classes and keeps released blocks for reuse, so once a
// scene has run for a moment its frames take nothing from the C heap.
//
// install() routes Bullet's allocations here for the rest of the process; the
// Bullet world calls it before it makes its first Bullet object. Bullet's own
// aligned wrapper stays in place (it over-allocates and aligns), so blocks
// only need malloc's alignment. A block released here that the pool did not
// hand out (made before install, or too big for a class) goes back to free().
// The pool is shared by every thread and guarded by one lock; it grows to the
// process's peak and never shrinks, and it is never destroyed, because Bullet
// objects in static storage may release blocks after main.
//
// Depends on nothing but the standard library (and Bullet's hook to install).
#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

namespace platform {

class BulletHeap {
 public:
  // Blocks are aligned at least this much, as malloc's are.
  static constexpr std::size_t kAlignment = 16;
  // Requests above this size go straight to malloc, and back to it when
  // released: they are a world's own (its contact pools, its pair table),
  // made once and dropped with the world, and kept here they held every
  // world's worth past its end (4 MB of the windowed game's 5).
  static constexpr std::size_t kLargestClass = std::size_t{32} << 10;

  struct Stats {
    long chunks = 0;          // runs of memory taken from the C heap for the classes
    long largeBlocks = 0;     // requests above the largest class, each from malloc
    long blocksInUse = 0;     // handed out and not yet released
    std::size_t chunkBytes = 0;
  };

  BulletHeap() = default;
  BulletHeap(const BulletHeap&) = delete;
  BulletHeap& operator=(const BulletHeap&) = delete;
  ~BulletHeap();

  // Routes Bullet's allocations to the process's pool; once, however often
  // and from however many threads it is called.
  static void install();
  static BulletHeap& process();

  void* allocate(std::size_t bytes);
  void release(void* block);
  Stats stats() const;

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  struct Chunk {
    char* begin;
    std::size_t bytes;
    int sizeClass;
  };
  // Classes: 16-byte steps up to 512 bytes, then powers of two up to the largest.
  static constexpr int kSmallClasses = 32;
  static constexpr int kClasses = kSmallClasses + 6;
  static int classOf(std::size_t bytes);
  static std::size_t classBytes(int sizeClass);

  void* takeFromChunk(int sizeClass);
  const Chunk* chunkHolding(const void* block) const;

  mutable std::mutex mutex_;
  std::array<FreeBlock*, kClasses> free_{};
  // The unused tail of each class's newest chunk.
  std::array<char*, kClasses> tail_{};
  std::array<char*, kClasses> tailEnd_{};
  std::vector<Chunk> chunks_;  // sorted by address
  Stats stats_;
};

}  // namespace platform
