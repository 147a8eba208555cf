// Bitmap memory: zeroed, whole and released, whether it comes from the heap or from a
// mapping of its own aligned for huge pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/LiveObjects.h"
#include "platform/gdi/PixelStore.h"

namespace vellum::gdi::test {
namespace {

class PixelStoreTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(liveObjects().total(), 0); }
};

constexpr size_t kHugeWords = PixelStore::kHugeBytes / 4;

TEST_F(PixelStoreTest, EverySizeIsZeroedAndWritableToItsLastWord) {
    // Below, at and above the mapped size, and mapped sizes that end inside a page.
    for (size_t count : {size_t(1), size_t(1000), kHugeWords - 1, kHugeWords, kHugeWords + 1, 3 * kHugeWords + 777}) {
        PixelStore store;
        ASSERT_TRUE(store.allocate(count)) << count;
        ASSERT_EQ(store.size(), count);
        EXPECT_TRUE(std::all_of(store.begin(), store.end(), [](uint32_t w) { return w == 0; })) << count;
        std::fill(store.begin(), store.end(), 0xA5A5A5A5u);
        EXPECT_EQ(store.data()[count - 1], 0xA5A5A5A5u);
        if (PixelStore::kMapsLargeStores && count >= kHugeWords) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(store.data()) % PixelStore::kHugeBytes, 0u) << count;
        }
    }
}

TEST_F(PixelStoreTest, ReallocatingGivesZeroesAndMovingHandsTheMemoryOver) {
    PixelStore store;
    ASSERT_TRUE(store.allocate(kHugeWords));
    std::fill(store.begin(), store.end(), 1u);
    ASSERT_TRUE(store.allocate(kHugeWords));  // the old mapping released, a fresh one zeroed
    EXPECT_TRUE(std::all_of(store.begin(), store.end(), [](uint32_t w) { return w == 0; }));

    uint32_t* memory = store.data();
    PixelStore moved(std::move(store));
    EXPECT_EQ(moved.data(), memory);
    EXPECT_EQ(store.data(), nullptr);
    EXPECT_EQ(store.size(), 0u);
    PixelStore small;
    ASSERT_TRUE(small.allocate(10));
    small = std::move(moved);  // the small store released, the mapping taken over
    EXPECT_EQ(small.data(), memory);
    EXPECT_EQ(small.size(), kHugeWords);
    small.clear();
    EXPECT_EQ(small.data(), nullptr);
}

TEST_F(PixelStoreTest, ImpossibleSizesFailAndLeaveItEmpty) {
    PixelStore store;
    ASSERT_TRUE(store.allocate(10));
    EXPECT_FALSE(store.allocate(SIZE_MAX / 4));
    EXPECT_EQ(store.data(), nullptr);
    EXPECT_EQ(store.size(), 0u);
    EXPECT_TRUE(store.allocate(0));
    EXPECT_EQ(store.size(), 0u);
}

TEST_F(PixelStoreTest, ALargeBitmapKeepsItsPixelsThroughAMove) {
    Bitmap page(2550, 3300, 32);  // a letter page at 300 dpi: a mapped store
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page.pixel(2549, 3299), 0u);
    page.setPixel(2549, 3299, 0x123456);
    Bitmap moved(std::move(page));
    EXPECT_EQ(moved.pixel(2549, 3299), 0x123456u);
    EXPECT_TRUE(page.empty());
}

}  // namespace
}  // namespace vellum::gdi::test
