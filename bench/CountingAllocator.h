// Counts every heap allocation of a benchmark program: the program's own
// malloc, calloc, realloc and the aligned forms replace the C library's for
// the whole process (shared libraries such as Bullet included), count, and
// hand the work to the C library's own functions; operator new reaches them
// through malloc. Under the address sanitizer, which brings its own malloc,
// only operator new is counted. Include it in exactly one source file of a
// program: the replacements are ordinary, non-inline definitions.
#pragma once

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> allocations{0};
inline long allocationCount() { return allocations.load(std::memory_order_relaxed); }
inline void countAllocation() { allocations.fetch_add(1, std::memory_order_relaxed); }
}  // namespace bench

#if defined(__SANITIZE_ADDRESS__)
#define SNIPER_COUNT_C_HEAP 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SNIPER_COUNT_C_HEAP 0
#endif
#endif
#ifndef SNIPER_COUNT_C_HEAP
#define SNIPER_COUNT_C_HEAP 1
#endif

#if SNIPER_COUNT_C_HEAP

namespace bench {
// The C heap is counted, operator new included.
inline constexpr bool countsCHeap = true;
}  // namespace bench

// glibc's own entry points, which its malloc, calloc and realloc forward to.
extern "C" {
void* __libc_malloc(std::size_t bytes);
void* __libc_calloc(std::size_t count, std::size_t bytes);
void* __libc_realloc(void* block, std::size_t bytes);
void* __libc_memalign(std::size_t alignment, std::size_t bytes);
void __libc_free(void* block);

void* malloc(std::size_t bytes) noexcept {
  bench::countAllocation();
  return __libc_malloc(bytes);
}
void* calloc(std::size_t count, std::size_t bytes) noexcept {
  bench::countAllocation();
  return __libc_calloc(count, bytes);
}
void* realloc(void* block, std::size_t bytes) noexcept {
  if (bytes) bench::countAllocation();
  return __libc_realloc(block, bytes);
}
void free(void* block) noexcept { __libc_free(block); }
void* memalign(std::size_t alignment, std::size_t bytes) noexcept {
  bench::countAllocation();
  return __libc_memalign(alignment, bytes);
}
void* aligned_alloc(std::size_t alignment, std::size_t bytes) noexcept {
  bench::countAllocation();
  return __libc_memalign(alignment, bytes);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t bytes) noexcept {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  bench::countAllocation();
  void* block = __libc_memalign(alignment, bytes);
  if (!block) return ENOMEM;
  *out = block;
  return 0;
}
}

#else

namespace bench {
// Only operator new is counted.
inline constexpr bool countsCHeap = false;
}  // namespace bench

// The replacements pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  bench::countAllocation();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

#endif
