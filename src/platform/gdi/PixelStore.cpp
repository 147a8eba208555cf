#include "platform/gdi/PixelStore.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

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

// Mapped stores given back, kept for the next stores of their size: a page load frees
// its pictures and decodes as many again, and a mapping taken afresh costs the kernel a
// fault, zeroed pages and a teardown each time. What is kept is offered back to the
// kernel (MADV_FREE), which takes it when memory runs short.
class MappingPool {
public:
    static MappingPool& instance() {
        static MappingPool* pool = new MappingPool;  // never destroyed: stores outlive statics
        return *pool;
    }

    void* take(size_t bytes) {
        std::lock_guard<std::mutex> hold(lock_);
        for (size_t i = kept_.size(); i-- > 0;) {
            if (kept_[i].bytes != bytes) continue;
            void* p = kept_[i].address;
            keptBytes_ -= bytes;
            kept_.erase(kept_.begin() + std::ptrdiff_t(i));
            return p;
        }
        return nullptr;
    }

    // False when the pool is full: the caller unmaps.
    bool keep(void* p, size_t bytes) {
        std::lock_guard<std::mutex> hold(lock_);
        while (!kept_.empty() && keptBytes_ + bytes > kLimit) {
            munmap(kept_.front().address, kept_.front().bytes);
            keptBytes_ -= kept_.front().bytes;
            kept_.erase(kept_.begin());
        }
        if (bytes > kLimit) return false;
        madvise(p, bytes, MADV_FREE);
        kept_.push_back({p, bytes});
        keptBytes_ += bytes;
        return true;
    }

private:
    static constexpr size_t kLimit = size_t(128) << 20;
    struct Mapping {
        void* address;
        size_t bytes;
    };
    std::mutex lock_;
    std::vector<Mapping> kept_;
    size_t keptBytes_ = 0;
};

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
        void* p = MappingPool::instance().take(mapped);
        if (p)
            std::memset(p, 0, mapped);
        else
            p = mapAligned(mapped);  // fresh anonymous pages read as zero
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
    if (mappedBytes_ > 0) {
        if (!MappingPool::instance().keep(words_, mappedBytes_)) munmap(words_, mappedBytes_);
    }
    else delete[] words_;
    words_ = nullptr;
    count_ = 0;
    mappedBytes_ = 0;
}

}  // namespace vellum::gdi
