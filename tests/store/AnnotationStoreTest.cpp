/*
 * Checks the text layout of an annotation container and how the parser treats faults in it. A
 * container is a 22-character header, a directory of 25-character lines and then the blocks those
 * lines point to by offset and length. Sound containers are built through PageOperations and must
 * survive parsing and writing unchanged; faulty ones are mostly written by hand, and the parser
 * must flag them and still return the pages it could read.
 */
#include "ContainerTestSupport.h"

#include <cstdio>
#include <string>

namespace vellum {
namespace {

using namespace vellum::test;

std::string workedExample()
{
    // Page 3 is saved before page 0 on purpose: the directory keeps the order of saving, not that
    // of the page numbers.
    std::string container = PageOperations::ReplacePage(3, "", framed({hiliteRecord})).container;
    return PageOperations::ReplacePage(0, container, framed({rectangleRecord})).container;
}

TEST(AnnotationStore, WorkedExampleByteForByte)
{
    // The first block starts at 22 + 2 * 25 = 72. It is 28 long: "25 " plus 24 characters of
    // record and a line feed, which the 25 counts. The second therefore starts at 100 and its 47
    // characters end at 147, the total in the header.
    const std::string expected = "       147         50\n"
                                 " 3         72         28\n"
                                 " 0        100         47\n"
                                 "25 [HILITE] 40 50 200 20 FF\n"
                                 "44 [RECTANGLE] 10 20 100 60 2 0 1 100 0 FFFFFF\n";
    const std::string container = workedExample();
    EXPECT_EQ(container, expected);
    EXPECT_EQ(container.size(), 147u);
}

TEST(AnnotationStore, ParseReadsOffsetsAndCopiesBlocks)
{
    AnnotationStore::Parsed parsed = AnnotationStore::ParseContainer(workedExample());
    ASSERT_TRUE(parsed.whole());
    ASSERT_EQ(parsed.pages.size(), 2u);
    EXPECT_EQ(parsed.pages[0].pageNumber, 3);
    EXPECT_EQ(parsed.pages[0].offset, 72);
    EXPECT_EQ(parsed.pages[0].length, 28);
    EXPECT_EQ(parsed.pages[0].block, framed({hiliteRecord}));
    EXPECT_EQ(parsed.pages[1].pageNumber, 0);
    EXPECT_EQ(parsed.pages[1].offset, 100);
    EXPECT_EQ(parsed.pages[1].block, framed({rectangleRecord}));
}

TEST(AnnotationStore, LayoutWriteRoundTrip)
{
    const std::string container = containerOfPages({4, 0, 17, 99});
    AnnotationStore::Parsed parsed = AnnotationStore::ParseContainer(container);
    EXPECT_EQ(AnnotationStore::WriteContainer(parsed.pages), container);
}

TEST(AnnotationStore, EmptyStringHoldsNoPagesAndIsNotDamaged)
{
    AnnotationStore::Parsed parsed = AnnotationStore::ParseContainer("");
    EXPECT_TRUE(parsed.whole());
    EXPECT_TRUE(parsed.pages.empty());
}

// Damaged headers and directories: the reader keeps the sound lines before the fault and
// never reads outside the string (the sanitizer run checks the latter).
TEST(AnnotationStore, DamagedContainers)
{
    const std::string sound = workedExample();
    struct Case {
        const char* what;
        std::string container;
        size_t soundPages;
    };
    // Block length 0 at offset 22 keeps the range inside the string, so that the page number cases
    // do not fail on their range. The shortened worked example loses only page 0, whose block
    // would end at 147 of 146 characters; page 3 ends at 100 and stays.
    const Case cases[] = {
        {"header without line feed", "       147         50", 0},
        {"header without numbers", "abc\n 3 72 28\n", 0},
        {"header with one number", "       147\n", 0},
        {"negative directory length", "       147        -25\n 3         72         28\n", 0},
        {"directory longer than the container", "        47       5000\n 3         22         25\n", 0},
        {"directory line without line feed", "        47         25\n 3         22", 0},
        {"offset outside the string", "        47         25\n 3       5000         28\n", 0},
        {"length outside the string", "        47         25\n 3         22       5000\n", 0},
        {"offset plus length past the end by one", sound.substr(0, sound.size() - 1), 1},
        {"negative offset", "        47         25\n 3        -22         28\n", 0},
        {"page number above 99", "        47         26\n100         22          0\n", 0},
        {"negative page number", "        47         25\n-3         22          0\n", 0},
        {"number beyond 32 bits", "        47         26\n 3 99999999999          0\n", 0},
        {"missing length", "        47         25\n 3         22           \n", 0},
    };
    for (const Case& c : cases) {
        AnnotationStore::Parsed parsed = AnnotationStore::ParseContainer(c.container);
        EXPECT_TRUE(parsed.damaged) << c.what;
        EXPECT_EQ(parsed.pages.size(), c.soundPages) << c.what;
    }
}

TEST(AnnotationStore, DirectoryOfMoreThanHundredLinesIsDamaged)
{
    std::string directory;
    for (int i = 0; i < 101; ++i)
        directory += " 1         22          0\n";
    // Holds the 22 characters of the header and the terminating NUL. The 101 lines are sound one
    // by one, so it is their number that makes the damage, and the first 100 are kept.
    char header[23];
    std::snprintf(header, sizeof header, "%10d %10zu\n", 0, directory.size());
    AnnotationStore::Parsed parsed = AnnotationStore::ParseContainer(header + directory);
    EXPECT_TRUE(parsed.damaged);
    EXPECT_EQ(parsed.pages.size(), 100u);
}

// A directory length that is no whole number of 25-character lines (30, 49), or 0 in
// front of sound lines, is a damaged directory: the sound lines within it are kept for
// reading, and the container is never rewritten from them (pages behind would be lost).
// The unused first number of the header is never checked.
TEST(AnnotationStore, DirectoryLengthOfNoWholeNumberOfLinesIsDamaged)
{
    struct Case {
        const char* header;
        size_t soundPages;
    };
    const Case cases[] = {
        {"         1         30\n", 1},
        {"         1         49\n", 1},
        {"         1          0\n", 0},
        {"         1         50\n", 2}, // the sound one
    };
    for (const Case& c : cases) {
        std::string container = workedExample();
        // The new header is also 22 characters long, so the offsets in the directory stay right.
        // Of 30 or 49 characters only the first 25 form a whole line, hence one page.
        container.replace(0, 22, c.header);
        AnnotationStore::Parsed parsed = AnnotationStore::ParseContainer(container);
        EXPECT_EQ(parsed.damaged, c.soundPages != 2) << c.header;
        ASSERT_EQ(parsed.pages.size(), c.soundPages) << c.header;
        if (c.soundPages > 0) {
            EXPECT_EQ(parsed.pages[0].pageNumber, 3);
        }
    }
}

// Only the writers' exact layout is a header: a person's text file that begins with two
// numbers is no container of no pages.
TEST(AnnotationStore, TextThatBeginsWithTwoNumbersIsNoContainer)
{
    // The last two have the header's exact length of 22 characters and fail on details alone: a
    // plus sign, and a second number aligned to the left.
    const char* texts[] = {"2024 12\nMinutes of the meeting\n", "2024 12 budget review\n and more text here",
                           "      2024         +1\n", "      2024 12        \n"};
    for (const char* text : texts)
        EXPECT_TRUE(AnnotationStore::ParseContainer(text).damaged) << text;
}

TEST(AnnotationStore, UnallocatedBlockIsLeftOut)
{
    const std::string container = workedExample();
    // Set only after the container is built, so that the parse alone meets it. The size 28 singles
    // out the block of page 3; page 0 with its 47 characters must still be read.
    AnnotationStore::failBlockAllocationForTesting(28);
    AnnotationStore::Parsed parsed = AnnotationStore::ParseContainer(container);
    // Cleared before the checks, so that the failure cannot carry over into later tests.
    AnnotationStore::clearBlockAllocationFailureForTesting();
    EXPECT_FALSE(parsed.whole());
    EXPECT_EQ(parsed.unallocatedBlocks, std::vector<int32_t>{28});
    ASSERT_EQ(parsed.pages.size(), 1u);
    EXPECT_EQ(parsed.pages[0].pageNumber, 0);
}

} // namespace
} // namespace vellum
