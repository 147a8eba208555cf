#include "StoreFixture.h"

#include <cstdlib>
#include <cstring>

namespace vellum {
namespace {

using namespace vellum::test;

// What the host's pointer receives from StreamSaveAnnotation.
TEST_F(StoreTest, StreamSaveHandsNewStrings)
{
    addRectangles({1});
    char* container = nullptr;
    const int32_t length = StreamSaveAnnotation(key, 2, &container);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(length, static_cast<int32_t>(std::strlen(container)));
    EXPECT_EQ(directoryOf(container), (Directory{{2, framed({rectangleRecordAt(1)})}}));

    // An empty layer on a page the container does not hold: an unchanged copy.
    char* host = container;
    layer->table.destroyAll();
    EXPECT_EQ(StreamSaveAnnotation(key, 5, &container), length);
    ASSERT_NE(container, host);
    EXPECT_STREQ(container, host);
    std::free(container);

    // The only page removed: no string at all.
    container = host;
    EXPECT_EQ(StreamSaveAnnotation(key, 2, &container), 0);
    EXPECT_EQ(container, nullptr);

    // Nothing saved into nothing.
    EXPECT_EQ(StreamSaveAnnotation(key, 2, &container), 0);
    EXPECT_EQ(container, nullptr);

    // Refused: an unchanged copy and -1.
    addRectangles({1});
    container = host;
    EXPECT_EQ(StreamSaveAnnotation(key, 100, &container), -1);
    ASSERT_NE(container, host);
    EXPECT_STREQ(container, host);
    std::free(container);
    std::free(host);

    EXPECT_EQ(StreamSaveAnnotation(key, 0, nullptr), 0);
    EXPECT_EQ(StreamSaveAnnotation(key + 1, 0, &container), 0);
}

TEST_F(StoreTest, StreamSaveRefusesADamagedContainer)
{
    addRectangles({1});
    const std::string damaged = "        47         25\n 3       5000         28\n";
    char* container = const_cast<char*>(damaged.c_str());
    EXPECT_EQ(StreamSaveAnnotation(key, 0, &container), -1);
    ASSERT_NE(container, damaged.c_str());
    EXPECT_EQ(std::string(container), damaged);
    std::free(container);
}

// A page block that cannot be copied for loading is reported as the platform did, and
// never used; the other pages still load.
TEST_F(StoreTest, UnallocatedBlockIsReportedAndNotUsed)
{
    const std::string container = containerOfPages({0, 10});
    const int32_t blockLength = static_cast<int32_t>(pageBlock(10).size());
    AnnotationStore::failBlockAllocationForTesting(blockLength);
    EXPECT_EQ(StreamLoadAnnotation(key, 10, container.c_str()), 0);
    EXPECT_EQ(StreamLoadAnnotation(key, 0, container.c_str()), 1);
    AnnotationStore::clearBlockAllocationFailureForTesting();

    ASSERT_EQ(backend->record().size(), 1u);
    EXPECT_EQ(backend->record()[0].kind, ui::ShownKind::MessageBox);
    EXPECT_EQ(backend->record()[0].caption, "ReadHead");
    EXPECT_EQ(backend->record()[0].text, "Can't allocate " + std::to_string(blockLength + 5) + " bytes!");
}

} // namespace
} // namespace vellum
