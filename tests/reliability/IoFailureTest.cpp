// Every write, fsync, close, rename and unlink (and the creation of the temporary) of a
// save and of the page operations fails in turn, through the kernel layer's FileCalls, with
// EIO, with ENOSPC, and as a short write: the call gives -1 with the old file byte for
// byte, or (a short write that the writer carries on from) the whole new file; no
// temporary stays behind.
#include "ReliabilityHost.h"

#include "platform/kernel/FileCalls.h"

#include <cerrno>
#include <functional>

namespace vellum::test {
namespace {

using kernel::FileCalls;

class IoFailure : public ReliabilityHost {
protected:
    struct Operation {
        const char* name;
        std::function<int32_t()> call;
        std::function<void()> prepare = [] {};
    };

    void reset()
    {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << original;
        fillLayer();
    }

    // The number of counted calls the operation made.
    int64_t everyCall(const Operation& operation, FileCalls::Fault fault)
    {
        reset();
        operation.prepare();
        const int32_t soundResult = operation.call();
        const bool soundExists = std::filesystem::exists(file);
        const std::string soundFile = soundExists ? bytesOf(file) : "";
        EXPECT_GE(soundResult, 0) << operation.name;
        int64_t n = 1;
        for (;; ++n) {
            reset();
            operation.prepare();
            fault.occurrence = n;
            FileCalls::injectForTesting(fault);
            const int32_t result = operation.call();
            const int64_t made = FileCalls::countForTesting();
            FileCalls::injectForTesting(std::nullopt);
            const std::string what = std::string(operation.name) + ", call " + std::to_string(n)
                + (fault.shortWrite ? " written short" : " failing with " + std::to_string(fault.error));
            if (made < n)
                break;
            if (result == -1) {
                EXPECT_TRUE(std::filesystem::exists(file)) << what;
                EXPECT_EQ(bytesOf(file), original) << what;
            } else {
                EXPECT_EQ(result, soundResult) << what;
                EXPECT_EQ(std::filesystem::exists(file), soundExists) << what;
                if (soundExists)
                    EXPECT_EQ(bytesOf(file), soundFile) << what;
                ++wholeDespiteFault;
            }
            EXPECT_TRUE(leftovers().empty()) << what << ": " << (leftovers().empty() ? "" : leftovers().front());
            if (HasFailure())
                break;
        }
        return n - 1;
    }

    int64_t wholeDespiteFault = 0;
};

TEST_F(IoFailure, EveryFileCallOfSavesAndPageOperations)
{
    const char* path = file.c_str();
    const Operation operations[] = {
        {"SaveAnnotation new page", [&] { return SaveAnnotation(reliabilityKey, 2, path); }},
        {"SaveAnnotation replaced page", [&] { return SaveAnnotation(reliabilityKey, 1, path); }},
        {"SaveAnnotation empty layer", [&] { return SaveAnnotation(reliabilityKey, 0, path); },
         [] { ClearAnnotation(reliabilityKey); }},
        {"SaveAnnotation empty layer, only page", [&] { return SaveAnnotation(reliabilityKey, 0, path); },
         [&] {
             ClearAnnotation(reliabilityKey);
             ASSERT_EQ(RemoveAnnotation(reliabilityKey, 1, path), static_cast<int32_t>(22 + 25 + 3 * 47));
         }},
        {"RemoveAnnotation", [&] { return RemoveAnnotation(reliabilityKey, 0, path); }},
        {"RemoveAnnotation only page", [&] { return RemoveAnnotation(reliabilityKey, 0, path); },
         [&] { ASSERT_GT(RemoveAnnotation(reliabilityKey, 1, path), 0); }},
        {"InsertAnnotation", [&] { return InsertAnnotation(reliabilityKey, 0, path); }},
        {"ExchangeAnnotation", [&] { return ExchangeAnnotation(reliabilityKey, 0, 1, path); }},
    };
    FileCalls::Fault eio;
    eio.error = EIO;
    FileCalls::Fault noSpace;
    noSpace.error = ENOSPC;
    FileCalls::Fault shortWrite;
    shortWrite.call = FileCalls::Call::Write;
    shortWrite.shortWrite = true;
    int64_t cases = 0;
    for (const Operation& operation : operations) {
        // The file a preparation changed is the one the operation starts from.
        const std::string kept = original;
        for (const FileCalls::Fault& fault : {eio, noSpace, shortWrite}) {
            reset();
            operation.prepare();
            original = bytesOf(file);
            const int64_t calls = everyCall(operation, fault);
            cases += calls;
            if (fault.error == EIO && !fault.shortWrite)
                std::printf("[ file calls ] %-38s %lld\n", operation.name, static_cast<long long>(calls));
            original = kept;
        }
    }
    std::printf("[ file calls ] %lld cases, %lld of them whole despite the fault\n", static_cast<long long>(cases),
                static_cast<long long>(wholeDespiteFault));
}

} // namespace
} // namespace vellum::test
