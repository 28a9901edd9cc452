// Replaces the global operator new and delete of the reliability test binary with
// counting versions over malloc. Kept in a file of its own so the compiler cannot pair
// the inlined operators with the new-expressions of the tests.
#include "tests/reliability/counting_allocator.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::atomic<int64_t> allocations{0};

// Over-aligned blocks are cut from a larger malloc block whose start is kept just before
// them, so that every system frees them with plain free (Windows's C library has no
// aligned_alloc, and its _aligned_malloc needs a free of its own).
void* allocateAligned(std::size_t size, std::size_t alignment) {
  void* block = std::malloc(size + alignment + sizeof(void*));
  if (block == nullptr) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(block) + sizeof(void*);
  void* aligned = reinterpret_cast<void*>((start + alignment - 1) / alignment * alignment);
  static_cast<void**>(aligned)[-1] = block;
  return aligned;
}

void freeAligned(void* p) {
  if (p != nullptr) std::free(static_cast<void**>(p)[-1]);
}

void* allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}

void* allocate(std::size_t size, std::align_val_t alignment) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return allocateAligned(size == 0 ? 1 : size, static_cast<std::size_t>(alignment));
}

template <typename... Alignment>
void* allocateOrThrow(std::size_t size, Alignment... alignment) {
  if (void* p = allocate(size, alignment...)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace reliability {

int64_t allocationCount() { return allocations.load(std::memory_order_relaxed); }

}  // namespace reliability

void* operator new(std::size_t size) { return allocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return allocateOrThrow(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocateOrThrow(size, a); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocate(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocate(size, a);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { freeAligned(p); }
void operator delete[](void* p, std::align_val_t) noexcept { freeAligned(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { freeAligned(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { freeAligned(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { freeAligned(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  freeAligned(p);
}
