// A child saves into one container in a loop, alternating two versions of page 0, and is
// killed with SIGKILL at a random point, 1,000 times. After every kill the container
// parses whole and holds page 1 as it was and page 0 in one of its two versions; the next
// save leaves no temporary behind. The seed is printed, so a failing run can be replayed.
#include "ReliabilityHost.h"

#include "store/AnnotationStore.h"

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <time.h>

namespace vellum::test {
namespace {

class Crash : public ReliabilityHost {};

// Page `page`'s block of the container, or "" when it has none.
std::string blockOf(const std::string& container, int32_t page)
{
    const AnnotationStore::Parsed parsed = AnnotationStore::ParseContainer(container);
    for (const PageDirectoryEntry& entry : parsed.pages)
        if (entry.pageNumber == page)
            return entry.block;
    return "";
}

TEST_F(Crash, KilledSavesNeverTearTheContainer)
{
    constexpr int kills = 1000;
    const uint64_t seed = std::random_device{}();
    std::printf("[ crash ] seed %llu\n", static_cast<unsigned long long>(seed));
    std::mt19937_64 random(seed);

    // The two versions of page 0: the layer as loaded, and with its rectangles moved.
    ASSERT_GT(SaveAnnotation(reliabilityKey, 0, file.c_str()), 0);
    const std::string first = ReliabilityHost::bytesOf(file);
    load(pageRecord(11) + "\n" + pageRecord(31));
    ASSERT_GT(SaveAnnotation(reliabilityKey, 0, file.c_str()), 0);
    const std::string second = ReliabilityHost::bytesOf(file);
    std::string contents;
    for (char c : first)
        if (c != '\r')
            contents.push_back(c);
    const std::string versionA = blockOf(contents, 0);
    const std::string pageOne = blockOf(contents, 1);
    contents.clear();
    for (char c : second)
        if (c != '\r')
            contents.push_back(c);
    const std::string versionB = blockOf(contents, 0);
    ASSERT_NE(versionA, versionB);

    int torn = 0;
    int versionsSeen[2] = {0, 0};
    int stranded = 0; // kills that left a temporary for the next save to remove
    for (int kill = 0; kill < kills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (uint32_t i = 0;; ++i) {
                if (i % 2 == 0)
                    load(pageRecord(10) + "\n" + pageRecord(30) + "\n" + pageRecord(50));
                else
                    load(pageRecord(11) + "\n" + pageRecord(31));
                SaveAnnotation(reliabilityKey, 0, file.c_str());
            }
        }
        // Somewhere within the first few saves.
        const timespec pause{0, static_cast<long>(random() % 3'000'000)};
        ::nanosleep(&pause, nullptr);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        std::string now;
        for (char c : ReliabilityHost::bytesOf(file))
            if (c != '\r')
                now.push_back(c);
        const AnnotationStore::Parsed parsed = AnnotationStore::ParseContainer(now);
        const std::string page0 = blockOf(now, 0);
        const bool sound = parsed.whole() && parsed.pages.size() == 2 && blockOf(now, 1) == pageOne
            && (page0 == versionA || page0 == versionB);
        if (!sound) {
            ++torn;
            ADD_FAILURE() << "kill " << kill << " left " << now.size() << " characters";
            break;
        }
        ++versionsSeen[page0 == versionA ? 0 : 1];
        stranded += leftovers().empty() ? 0 : 1;
    }
    // The next save takes away whatever temporaries the killed writers left.
    ASSERT_GT(SaveAnnotation(reliabilityKey, 0, file.c_str()), 0);
    EXPECT_TRUE(leftovers().empty()) << leftovers().size() << " files left, the first " << leftovers().front();
    EXPECT_EQ(torn, 0);
    std::printf("[ crash ] %d kills, %d torn, old/new version %d/%d, %d left a temporary\n", kills, torn,
                versionsSeen[0], versionsSeen[1], stranded);
}

} // namespace
} // namespace vellum::test
