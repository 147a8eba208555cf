// Every write, fsync, close, rename and unlink (and the creation of the temporary) of a
// save, of the page operations and of the stamp library's writes fails in turn, through
// the kernel layer's FileCalls, with EIO, with ENOSPC, and as a short write: the call
// gives -1 with the old file byte for byte, or (a short write that the writer carries on
// from) the whole new file, and a call that gives -1 leaves its reason as the last error;
// no temporary stays behind.
#include "ReliabilityHost.h"

#include "frame/LayerRegistry.h"
#include "platform/kernel/FileCalls.h"
#include "platform/kernel/LastError.h"
#include "resources/DialogTemplates.h"
#include "stamps/StampLibrary.h"

#include <algorithm>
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
        std::string target = {}; // the file written; the container file when empty
    };

    const std::string& targetOf(const Operation& operation) const
    {
        return operation.target.empty() ? file : operation.target;
    }

    void reset(const std::string& target)
    {
        std::ofstream(target, std::ios::binary | std::ios::trunc) << original;
        fillLayer();
    }

    // The number of counted calls the operation made.
    int64_t everyCall(const Operation& operation, FileCalls::Fault fault)
    {
        const std::string& file = targetOf(operation);
        reset(file);
        operation.prepare();
        const int32_t soundResult = operation.call();
        const bool soundExists = std::filesystem::exists(file);
        const std::string soundFile = soundExists ? bytesOf(file) : "";
        EXPECT_GE(soundResult, 0) << operation.name;
        int64_t n = 1;
        for (;; ++n) {
            reset(file);
            operation.prepare();
            fault.occurrence = n;
            kernel::clearLastError();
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
                EXPECT_NE(kernel::lastError().code, kernel::ErrorCode::None) << what << ": no reason given";
                // The file, or the folder a temporary could not be made in.
                EXPECT_NE(kernel::lastError().message.find(folder.string()), std::string::npos)
                    << what << ": the reason names no file: " << kernel::lastError().message;
            } else {
                EXPECT_EQ(result, soundResult) << what;
                EXPECT_EQ(std::filesystem::exists(file), soundExists) << what;
                if (soundExists) {
                    EXPECT_EQ(bytesOf(file), soundFile) << what;
                }
                ++wholeDespiteFault;
            }
            EXPECT_TRUE(leftovers().empty()) << what << ": " << (leftovers().empty() ? "" : leftovers().front());
            if (HasFailure())
                break;
        }
        return n - 1;
    }

    // Each operation under EIO, ENOSPC and short writes; prints the counts.
    template <size_t N>
    void everyOperation(const Operation (&operations)[N])
    {
        FileCalls::Fault eio;
        eio.error = EIO;
        FileCalls::Fault noSpace;
        noSpace.error = ENOSPC;
        FileCalls::Fault shortWrite;
        shortWrite.call = FileCalls::Call::Write;
        shortWrite.shortWrite = true;
        int64_t cases = 0;
        const std::string kept = original;
        for (const Operation& operation : operations) {
            for (const FileCalls::Fault& fault : {eio, noSpace, shortWrite}) {
                // The file a preparation changed is the one the operation starts from.
                original = kept;
                reset(targetOf(operation));
                operation.prepare();
                original = bytesOf(targetOf(operation));
                const int64_t calls = everyCall(operation, fault);
                cases += calls;
                if (fault.error == EIO && !fault.shortWrite)
                    std::printf("[ file calls ] %-38s %lld\n", operation.name, static_cast<long long>(calls));
            }
        }
        original = kept;
        std::printf("[ file calls ] %lld cases, %lld of them whole despite the fault\n", static_cast<long long>(cases),
                    static_cast<long long>(wholeDespiteFault));
    }

    int64_t wholeDespiteFault = 0;
};

TEST_F(IoFailure, EveryFileCallOfSavesAndPageOperations)
{
    const char* path = file.c_str();
    // CopyAnnotation reads a second container, which it never writes.
    const std::string source = (folder / "source.ann").string();
    ownFiles.push_back("source.ann");
    const std::string sourceBytes = original;
    std::ofstream(source, std::ios::binary) << sourceBytes;
    const auto copy = [&](uint32_t from, uint32_t to) {
        const int32_t result = CopyAnnotation(reliabilityKey, from, source.c_str(), to, path);
        EXPECT_EQ(bytesOf(source), sourceBytes) << "the source of a copy was written";
        return result;
    };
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
        {"CopyAnnotation before the pages", [&] { return copy(1, 0); }},
        {"CopyAnnotation after the pages", [&] { return copy(0, 7); }},
    };
    everyOperation(operations);
}

// The stamp library is written when a stamp is chosen: through WriteStampLibrary itself
// (-1 when it reports a failure), and through the stamp dialog of Change Stamp, where the
// chosen stamp is used all the same (-1 when the write left its reason as the last error,
// which the dialog then shows).
TEST_F(IoFailure, EveryFileCallOfTheStampLibrarysWrites)
{
    const std::string library = (folder / "stamps.lib").string();
    ownFiles.push_back("stamps.lib");
    const auto writeLibrary = [&] { std::ofstream(library, std::ios::binary) << stampLibraryBytes(); };
    const auto changeAndWrite = [&] {
        changeStampLibraryInMemory(library);
        const bool written = WriteStampLibrary(library);
        EXPECT_EQ(StampLibrary::instance().stampCount(), 0) << "the records outlived the write";
        return written ? 1 : -1;
    };
    // The layer holds the stamp OLD, selected; the person creates FRESH and chooses it.
    const auto prepareChangeStamp = [&] {
        writeLibrary();
        InitAnnotation(reliabilityKey, window, 0, nullptr, 0, library.c_str());
        load("[STAMP] 10 20 \aOLD\a");
        MouseMon(reliabilityKey, VELLUM_WM_LBUTTONDOWN, 0, VELLUM_MAKE_POSITION(15, 25));
        MouseMon(reliabilityKey, VELLUM_WM_LBUTTONUP, 0, VELLUM_MAKE_POSITION(15, 25));
        backend->clearSteps();
        backend->clearRecord();
        backend->press(stampDialog::createText, "STAMP");
        backend->setText(stampDialog::nameField, "FRESH", "TEXTSTAMP");
        backend->setText(stampDialog::textField, "Fresh", "TEXTSTAMP");
        backend->press(stampDialog::ok, "TEXTSTAMP");
        backend->select(stampDialog::stampList, 0, "STAMP").press(stampDialog::ok, "STAMP");
    };
    const auto changeStamp = [&] {
        kernel::clearLastError();
        MenuMsg(reliabilityKey, 231);
        const bool written = kernel::lastError().code == kernel::ErrorCode::None; // saving clears it
        if (!written) {
            const std::string told = "The stamp library could not be saved: " + kernel::lastError().message;
            const auto& shown = backend->record();
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const ui::Shown& s) {
                return s.kind == ui::ShownKind::MessageBox && s.text == told;
            })) << "the dialog did not say why: " << told;
        }
        const kernel::LastError reason = kernel::lastError();
        char* saved = nullptr;
        StreamSaveAnnotation(reliabilityKey, 0, &saved);
        const std::string page = saved ? saved : "";
        std::free(saved);
        EXPECT_NE(page.find("[STAMP] 10 20 \aFRESH\aFresh"), std::string::npos) << "the chosen stamp was not used";
        if (!written) // the save above cleared it
            kernel::setLastError(reason.code, reason.message);
        return written ? 1 : -1;
    };
    const Operation operations[] = {
        {"WriteStampLibrary", changeAndWrite, writeLibrary, library},
        {"Change Stamp, a new stamp chosen", changeStamp, prepareChangeStamp, library},
    };
    everyOperation(operations);
}

// A new account's library: its folders are made before it is written. Each call of that
// (the folders' making included) failing in turn gives no library, or the whole one, with
// the reason for a failure; no temporary stays behind.
TEST_F(IoFailure, EveryFileCallOfAWriteIntoMissingFolders)
{
    const std::filesystem::path made = folder / "config";
    const std::string library = (made / "vellum" / "stamps.lib").string();
    ownFiles.push_back("config");
    const auto write = [&] {
        std::error_code ignored;
        std::filesystem::remove_all(made, ignored);
        ReadStampLibrary(library);
        StampEntry added;
        added.stampName.assign("ADDED");
        added.stampText.assign("Added");
        StampLibrary::instance().append(added);
        kernel::clearLastError();
        return WriteStampLibrary(library);
    };
    ASSERT_TRUE(write());
    const std::string sound = bytesOf(library);
    bool folderRefused = false;
    FileCalls::Fault eio;
    FileCalls::Fault noSpace;
    noSpace.error = ENOSPC;
    FileCalls::Fault shortWrite;
    shortWrite.call = FileCalls::Call::Write;
    shortWrite.shortWrite = true;
    for (FileCalls::Fault fault : {eio, noSpace, shortWrite}) {
        for (fault.occurrence = 1;; ++fault.occurrence) {
            FileCalls::injectForTesting(fault);
            const bool written = write();
            const int64_t calls = FileCalls::countForTesting();
            FileCalls::injectForTesting(std::nullopt);
            if (calls < fault.occurrence)
                break;
            const std::string what = "call " + std::to_string(fault.occurrence) + " failing with " + std::to_string(fault.error);
            if (written) {
                EXPECT_EQ(bytesOf(library), sound) << what;
            } else {
                EXPECT_FALSE(std::filesystem::exists(library)) << what;
                EXPECT_NE(kernel::lastError().message.find(made.string()), std::string::npos)
                    << what << ": " << kernel::lastError().message;
            }
            if (std::filesystem::exists(made)) {
                for (const auto& entry : std::filesystem::recursive_directory_iterator(made))
                    EXPECT_EQ(entry.path().filename().string().rfind(".vellum~", 0), std::string::npos)
                        << what << ": " << entry.path();
            }
            folderRefused = folderRefused || kernel::lastError().message.find("cannot make the folder") == 0;
            if (HasFailure())
                return;
        }
    }
    EXPECT_TRUE(folderRefused) << "no failure reached the making of the folders";
}

} // namespace
} // namespace vellum::test
