/*
 * Replaces the global operator new and delete so that a test can make one chosen allocation fail
 * and can measure live and peak heap bytes. A test calls arm(n), runs the code and then reads
 * failed() and disarm(). The counters are shared by the whole process, so allocations on other
 * threads count too, while direct malloc calls do not.
 */
#include "AllocationHook.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace vellum::test::allocation {

namespace {

// These atomics are constant-initialized, so they are ready for allocations made while other
// static objects are being constructed.
std::atomic<bool> armed{false};
std::atomic<int64_t> failAt{0};
std::atomic<int64_t> counted{0};
std::atomic<bool> hit{false};
std::atomic<int64_t> live{0};
std::atomic<int64_t> peak{0};

bool shouldFail()
{
    if (!armed.load(std::memory_order_relaxed))
        return false;
    // Numbers start at 1, and fetch_add gives each one to a single caller. After arm(3) only the
    // third allocation fails and later ones succeed; arm(0) matches none and just counts.
    const int64_t number = counted.fetch_add(1) + 1;
    if (number != failAt.load())
        return false;
    hit = true;
    return true;
}

void* allocate(std::size_t size, std::size_t alignment, bool nothrow)
{
    if (shouldFail()) {
        // The nothrow operators are noexcept, so an exception leaving them would end the program.
        if (nothrow)
            return nullptr;
        throw std::bad_alloc();
    }
    // operator new must return a non-null pointer even for size 0, where malloc may return null.
    if (size == 0)
        size = 1;
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
    // at alignment 64 become 128.
    void* block = alignment > alignof(std::max_align_t) ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                                                        : std::malloc(size);
    if (!block) {
        if (nothrow)
            return nullptr;
        throw std::bad_alloc();
    }
    // Counts the block's usable size, not the requested one, because release() can look up the
    // same figure from the pointer alone.
    const int64_t now = live.fetch_add(static_cast<int64_t>(malloc_usable_size(block))) + static_cast<int64_t>(malloc_usable_size(block));
    int64_t highest = peak.load();
    // A failed exchange reloads `highest`, so the loop ends once the peak is at least `now`,
    // whichever thread raised it.
    while (now > highest && !peak.compare_exchange_weak(highest, now)) {
    }
    return block;
}

void release(void* block) noexcept
{
    if (!block)
        return;
    // The size has to be read before free(), while the block is still valid.
    live.fetch_sub(static_cast<int64_t>(malloc_usable_size(block)));
    std::free(block);
}

} // namespace

void arm(int64_t n)
{
    counted = 0;
    hit = false;
    failAt = n;
    // Set last, so that counting starts with the counter, flag and target already in place.
    armed = true;
}

int64_t disarm()
{
    // `hit` is left as it is, so failed() still answers after disarming, until the next arm().
    armed = false;
    return counted.load();
}

bool failed() { return hit.load(); }

int64_t liveBytes() { return live.load(); }
int64_t peakBytes() { return peak.load(); }
void resetPeak() { peak = live.load(); }

} // namespace vellum::test::allocation

using vellum::test::allocation::allocate;
using vellum::test::allocation::release;

void* operator new(std::size_t size) { return allocate(size, 0, false); }
void* operator new[](std::size_t size) { return allocate(size, 0, false); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, 0, true); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, 0, true); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocate(size, static_cast<std::size_t>(alignment), false); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocate(size, static_cast<std::size_t>(alignment), false); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocate(size, static_cast<std::size_t>(alignment), true);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocate(size, static_cast<std::size_t>(alignment), true);
}
// The size and alignment arguments of the delete forms are ignored: free() takes blocks from both
// malloc and aligned_alloc.
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
void operator delete(void* block, std::align_val_t) noexcept { release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { release(block); }
