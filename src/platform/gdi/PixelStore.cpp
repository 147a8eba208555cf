#include "platform/gdi/PixelStore.h"

#include <sys/mman.h>
#include <unistd.h>

#include <new>
#include <utility>

namespace vellum::gdi {
namespace {

constexpr size_t kHugePage = PixelStore::kHugeBytes;  // the smallest mapped store is one huge page

size_t pageSize() {
    static const size_t size = [] {
        const long page = sysconf(_SC_PAGESIZE);
        return page > 0 ? size_t(page) : size_t(4096);
    }();
    return size;
}

// Maps `bytes` (a multiple of the page size) starting on a huge-page boundary: maps a
// huge page more than needed and returns the unaligned head and the tail to the kernel.
void* mapAligned(size_t bytes) {
    const size_t reserved = bytes + kHugePage;
    void* raw = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + kHugePage - 1) & ~uintptr_t(kHugePage - 1);
    if (aligned > start) munmap(raw, aligned - start);
    const size_t tail = reserved - (aligned - start) - bytes;
    if (tail > 0) munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    void* p = reinterpret_cast<void*>(aligned);
    madvise(p, bytes, MADV_HUGEPAGE);  // advice only: without it the store still works
    return p;
}

}  // namespace

PixelStore::~PixelStore() { clear(); }

PixelStore::PixelStore(PixelStore&& other) noexcept
    : words_(std::exchange(other.words_, nullptr)),
      count_(std::exchange(other.count_, 0)),
      mappedBytes_(std::exchange(other.mappedBytes_, 0)) {}

PixelStore& PixelStore::operator=(PixelStore&& other) noexcept {
    if (this != &other) {
        clear();
        words_ = std::exchange(other.words_, nullptr);
        count_ = std::exchange(other.count_, 0);
        mappedBytes_ = std::exchange(other.mappedBytes_, 0);
    }
    return *this;
}

bool PixelStore::allocate(size_t count) {
    clear();
    if (count == 0) return true;
    if (count > (SIZE_MAX - 2 * kHugePage) / sizeof(uint32_t)) return false;  // bytes, mapped and reserved sizes stay representable
    const size_t bytes = count * sizeof(uint32_t);
    if (kMapsLargeStores && bytes >= kHugeBytes) {
        const size_t mapped = (bytes + pageSize() - 1) & ~(pageSize() - 1);
        void* p = mapAligned(mapped);  // fresh anonymous pages read as zero
        if (!p) return false;
        words_ = static_cast<uint32_t*>(p);
        mappedBytes_ = mapped;
    } else {
        words_ = new (std::nothrow) uint32_t[count]();
        if (!words_) return false;
    }
    count_ = count;
    return true;
}

void PixelStore::clear() {
    if (mappedBytes_ > 0) munmap(words_, mappedBytes_);
    else delete[] words_;
    words_ = nullptr;
    count_ = 0;
    mappedBytes_ = 0;
}

}  // namespace vellum::gdi
