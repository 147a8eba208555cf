// The tool's writes under failure, run in this process: every write, flush, rename and
// creation of a temporary that the tool makes fails in turn (an I/O error, a full disk, a
// short write), and then every allocation. Each run either fails with the old file byte
// for byte or succeeds with the whole new file; no temporary stays behind, no platform
// object is left alive.
#include "CliFixture.h"

#include "AddCommand.h"
#include "AllocationHook.h"
#include "BurnCommand.h"
#include "ExportCommand.h"
#include "ImportCommand.h"
#include "PackCommand.h"
#include "WriteCalls.h"

#include <vellum/host.h>

#include <cerrno>
#include <functional>

namespace {

using namespace clitest;
namespace allocation = vellum::test::allocation;

class CliWriteFailure : public CliTest {
protected:
    struct Operation {
        std::string name;
        std::function<int()> run;
        std::string target; // the file written
        std::string before; // what it holds before each run
    };

    void SetUp() override
    {
        CliTest::SetUp();
        ::setenv("VELLUM_SYSTEM_DIR", path("settings").c_str(), 1);
        original = onDisk(container({{0, framed({"[HILITE] 1 2 3 4 FFFF"})}, {3, framed({"[LINE] 1 2 3 4 1 0 0"})}}));
        writeBytes(path("source.vlm"), original);
        ASSERT_EQ(vellum({"export", path("source.vlm"), "--json", "-o", path("source.json")}).status, 0);
        makeBilevelTiff(path("scan.tif"), 2, 32, 32);
        writeBytes(path("scan.tif.vlm"), original);
        fs::create_directories(folder / "pics");
        writeBytes(path("pics/p.png"), "picture bytes");
        const std::string unpacked = onDisk(container({{1, framed({"[IMAGE] 1 1 8 8 FFFFFF pics/p.png"})}}));
        // A page whose picture is read while memory runs out.
        makeBilevelTiff(path("pictured.tif"), 1, 32, 32);
        makeBilevelTiff(path("pics/logo.tif"), 1, 8, 8, true); // black: a burn without it shows
        writeBytes(path("pictured.tif.vlm"), onDisk(container({{0, framed({"[IMAGE] 2 2 8 8 FFFFFF pics/logo.tif"})}})));
        operations = {
            {"add", [this] { return AddCommand::run({path("doc.vlm"), "-p", "4", "hilite", "5", "6", "7", "8"}); },
             path("doc.vlm"), original},
            {"import", [this] { return ImportCommand::run({path("source.json"), "-o", path("doc.vlm")}); },
             path("doc.vlm"), original},
            {"export", [this] { return ExportCommand::run({path("source.vlm"), "--json", "-o", path("out.json")}); },
             path("out.json"), "old"},
            {"burn TIFF", [this] { return BurnCommand::run({path("scan.tif"), "-o", path("out.tif")}); },
             path("out.tif"), "old"},
            {"burn PNG", [this] { return BurnCommand::run({path("scan.tif"), "-p", "2", "-o", path("out.png")}); },
             path("out.png"), "old"},
            {"burn a picture", [this] { return BurnCommand::run({path("pictured.tif"), "-o", path("pictured.png")}); },
             path("pictured.png"), "old"},
            {"pack", [this] { return PackCommand::run({path("packed.vlm")}); }, path("packed.vlm"), unpacked},
        };
    }

    // The outcome of one run: its result, or that it failed.
    struct Run {
        bool failed = false;
        std::string file, why;
    };

    Run runOnce(const Operation& operation, const std::function<void()>& arm, const std::function<void()>& disarm)
    {
        writeBytes(operation.target, operation.before);
        Run result;
        arm();
        try {
            result.failed = operation.run() != 0;
        } catch (const std::exception& failure) {
            result.failed = true;
            result.why = failure.what();
        }
        disarm();
        result.file = bytesOf(operation.target);
        return result;
    }

    // Checks one run against the sound one; false once the checks fail.
    bool expectWholeOrOld(const Operation& operation, const Run& run, const std::string& sound,
                          const std::string& what)
    {
        EXPECT_EQ(run.file, run.failed ? operation.before : sound) << what << ": " << run.why;
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_NE(entry.path().filename().string().rfind(".vellum~", 0), 0u) << what << ": " << entry.path();
        EXPECT_EQ(vellum_live_objects(), 0) << what;
        return !HasFailure();
    }

    std::string original;
    std::vector<Operation> operations;
};

TEST_F(CliWriteFailure, EveryFailingWriteCallLeavesTheOldFileOrTheWholeNewOne)
{
    const WriteCalls::Fault faults[] = {{std::nullopt, 1, EIO, false}, {std::nullopt, 1, ENOSPC, false},
                                        {std::nullopt, 1, 0, true}};
    for (const Operation& operation : operations) {
        const Run sound = runOnce(operation, [] {}, [] {});
        ASSERT_FALSE(sound.failed) << operation.name << ": " << sound.why;
        for (WriteCalls::Fault fault : faults) {
            for (int64_t n = 1;; ++n) {
                fault.occurrence = n;
                int64_t made = 0;
                const Run run = runOnce(
                    operation, [&] { WriteCalls::injectForTesting(fault); },
                    [&] {
                        made = WriteCalls::countForTesting();
                        WriteCalls::injectForTesting(std::nullopt);
                    });
                if (made < n)
                    break;
                const std::string what = operation.name + ", call " + std::to_string(n)
                    + (fault.shortWrite ? " written short" : " failing with " + std::to_string(fault.error));
                // A failure that ends the command names the file written and the system's
                // reason (burn reports a page's failure and goes on to the next).
                if (!run.why.empty()) {
                    EXPECT_NE(run.why.find(folder.string()), std::string::npos) << what << ": " << run.why;
                    EXPECT_EQ(run.why.find("Success"), std::string::npos) << what << ": " << run.why;
                }
                if (!expectWholeOrOld(operation, run, sound.file, what))
                    return;
            }
        }
    }
}

TEST_F(CliWriteFailure, EveryFailingAllocationLeavesTheOldFileOrTheWholeNewOne)
{
    for (const Operation& operation : operations) {
        const Run sound = runOnce(operation, [] {}, [] {});
        ASSERT_FALSE(sound.failed) << operation.name << ": " << sound.why;
        for (int64_t n = 1;; ++n) {
            bool hit = false;
            const Run run = runOnce(
                operation, [&] { allocation::arm(n); },
                [&] {
                    hit = allocation::failed();
                    allocation::disarm();
                });
            if (!hit)
                break;
            if (!expectWholeOrOld(operation, run, sound.file, operation.name + ", allocation " + std::to_string(n)))
                return;
        }
    }
}

} // namespace
