// Out of memory at every allocation of a save, a load, each page operation, a paint, a
// burn and a dialog: the n-th allocation fails (AllocationHook), for n = 1, 2, ... until the call
// gets through without reaching i The library must never crash or let the failure out,
// the call reports -1 or does what it does without the failure (never half of it), the old
// file stays byte for byte, and nothing leaks (graphics objects here, memory under the
// address sanitizer's leak check).
#include "AllocationHook.h"
#include "ReliabilityHost.h"

#include "frame/LayerRegistry.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/TextMode.h"
#include "stamps/AImage.h"
#include "stamps/GraphicsBridge.h"
#include "stamps/StampLibrary.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace vellum::test {
namespace {

// What a call left: its result and everything a failure must not have changed.
struct Outcome {
    int32_t result = 0;
    std::string file;
    std::string buffer; // a host string the call worked on
    int32_t annotations = 0;
    std::vector<std::string> leftovers;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out)
{
    *out << "result " << outcome.result << ", " << outcome.annotations << " annotations, file of "
         << outcome.file.size() << " bytes, buffer \"" << outcome.buffer.substr(0, 60) << "\", "
         << outcome.leftovers.size() << " other files";
}

std::string lastErrorText()
{
    const char* message = nullptr;
    vellum_last_error(&message);
    return message ? message : "";
}

class AllocationFailure : public ReliabilityHost {
protected:
    // One call: `prepare` and `observe` run without failing allocations, `call` with them.
    struct Operation {
        const char* name;
        std::function<int32_t()> call;
        std::function<void()> prepare = [] {};
        std::function<std::string()> observe = [] { return std::string(); };
    };

    Outcome attempt(const Operation& operation, int64_t failAt, bool& reached)
    {
        operation.prepare();
        allocation::arm(failAt);
        const int32_t result = operation.call();
        reached = allocation::failed();
        allocation::disarm();
        return snapshot(result, operation.observe());
    }

    // Runs `operation` from the same start with the n-th allocation failing, for every n
    // that the call reaches. Each outcome is the call's untouched state (-1, or nothing
    // done) or the outcome of a call without failure.
    void everyAllocation(const Operation& operation)
    {
        bool reached = false;
        reset();
        const int64_t liveAtStart = liveObjects();
        const Outcome sound = attempt(operation, 0, reached);
        // What the call keeps when it gets through (a picture it read, say).
        const int64_t soundGrowth = std::max<int64_t>(0, liveObjects() - liveAtStart);
        ASSERT_GE(sound.result, 0) << operation.name << " fails without a failing allocation: "
                                   << lastErrorText();
        const bool failedBefore = HasFailure();
        int64_t n = 1;
        for (;; ++n) {
            reset();
            const int64_t liveBefore = liveObjects();
            operation.prepare();
            const Outcome untouched = snapshot(0, operation.observe());
            const Outcome got = attempt(operation, n, reached);
            if (!reached) {
                EXPECT_EQ(got, sound) << operation.name << ": without a failure";
                EXPECT_GT(n, 1) << operation.name << " allocates nothing: it did not run";
                break;
            }
            Outcome unchanged = untouched;
            unchanged.result = got.result;
            // A load empties the layer first, whatever it then reads.
            if (got.annotations == 0 && std::string(operation.name).find("Load") != std::string::npos)
                unchanged.annotations = 0;
            const bool refused = (got.result == -1 || got.result == untouched.result) && got == unchanged;
            EXPECT_TRUE(refused || got == sound)
                << operation.name << ": allocation " << n << " failed, and the call left " << ::testing::PrintToString(got)
                << "\n  rather than " << ::testing::PrintToString(unchanged) << "\n  or " << ::testing::PrintToString(sound);
            EXPECT_LE(liveObjects(), liveBefore + (got == sound ? soundGrowth : 0))
                << operation.name << ": allocation " << n << " leaked";
            if (HasFailure() && !failedBefore)
                break;
        }
        cases += n;
        std::printf("[ allocations ] %-24s %lld\n", operation.name, static_cast<long long>(n - 1));
    }

    // Live graphics objects other than regions, which the layer (its clip) and the window
    // (its update region) keep and a failed paint may leave released or requested; a
    // region leaked anywhere shows at the end, when the fixture finds none may live.
    static int64_t liveObjects()
    {
        const gdi::LiveObjectCounts counts = gdi::liveObjects();
        return counts.total() - counts.regions;
    }

    void reset()
    {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << original;
        std::error_code ignored;
        std::filesystem::remove(folder / "copy.ann", ignored);
        fillLayer();
        backend->clearSteps();
        backend->clearRecord();
    }

    Outcome snapshot(int32_t result, std::string buffer)
    {
        Outcome outcome;
        outcome.result = result;
        outcome.file = bytesOf(file);
        outcome.buffer = std::move(buffer);
        outcome.annotations = IsAnnotation(reliabilityKey);
        outcome.leftovers = leftovers();
        return outcome;
    }

    // A stream operation on a copy of the host's string, with room to grow.
    Operation onString(const char* name, std::function<int32_t(char*)> call)
    {
        auto buffer = std::make_shared<std::vector<char>>();
        return Operation{name, [buffer, call] { return call(buffer->data()); },
                         [this, buffer] {
                             buffer->assign(stream.begin(), stream.end());
                             buffer->resize(stream.size() + 4096, '\0');
                         },
                         [buffer] { return std::string(buffer->data()); }};
    }

    int64_t cases = 0;
};

TEST_F(AllocationFailure, EveryAllocationOfEveryCall)
{
    const char* path = file.c_str();
    const std::string copy = (folder / "copy.ann").string();
    char* hosts = nullptr;  // StreamSaveAnnotation: the host's string
    char* handed = nullptr; // and what it hands back
    bool called = false;
    VellumDC* paint = nullptr; // DrawAnnotation's paint device context
    VellumBitmap* page = nullptr; // HardDrawAnnotation's document bitmap
    bool burntWhole = false;      // and whether the burn said it was whole
    // A burn reports running out of memory (-1) or leaves the bitmap exactly as a burn
    // without a failure does: never a page with annotations silently missing.
    const auto burnInto = [&](const char* name, int32_t bitsPerPixel) {
        return Operation{name,
                         [&] {
                             HardDrawAnnotation(reliabilityKey, page);
                             burntWhole = vellum_last_error(nullptr) == VELLUM_ERROR_NONE;
                             return burntWhole ? 0 : -1;
                         },
                         [&, bitsPerPixel] {
                             load(pageRecord(10) + "\n[HILITE] 40 30 80 50 FFFF\n" + pageRecord(70));
                             page = vellum_bitmap_create(200, 120, bitsPerPixel);
                             vellum_bitmap_fill(page, 0xFFFFFF);
                             burntWhole = false;
                         },
                         [&] {
                             std::string pixels;
                             int32_t width = 0, height = 0, stride = 0;
                             const char* rows = reinterpret_cast<const char*>(vellum_bitmap_pixels(page, &width, &height, &stride));
                             if (!rows)
                                 rows = reinterpret_cast<const char*>(vellum_bitmap_mono_rows(page, &width, &height, &stride));
                             if (burntWhole && rows)
                                 pixels.assign(rows, static_cast<size_t>(stride) * static_cast<size_t>(height));
                             vellum_bitmap_destroy(page);
                             page = nullptr;
                             fillLayer(); // the highlighter's brush goes before objects are counted
                             return pixels;
                         }};
    };
    const Operation operations[] = {
        {"SaveAnnotation", [&] { return SaveAnnotation(reliabilityKey, 2, path); }},
        {"SaveAnnotation empty", [&] { return SaveAnnotation(reliabilityKey, 1, path); },
         [] { ClearAnnotation(reliabilityKey); }},
        {"StreamSaveAnnotation", [&] {
             called = true;
             return StreamSaveAnnotation(reliabilityKey, 2, &handed);
         },
         [&] {
             hosts = ::strdup(stream.c_str());
             handed = hosts;
             called = false;
         },
         [&] {
             // A refused call hands back a new copy of the old container, or null; never
             // the host's own string.
             if (called) {
                 EXPECT_NE(handed, hosts);
             }
             std::string text = handed && handed != hosts ? handed : "";
             if (handed != hosts)
                 std::free(handed);
             std::free(hosts);
             handed = hosts = nullptr;
             return text == stream ? std::string() : text;
         }},
        {"LoadAnnotation", [&] { return LoadAnnotation(reliabilityKey, 0, path); }},
        {"StreamLoadAnnotation", [&] { return StreamLoadAnnotation(reliabilityKey, 0, stream.c_str()); }},
        {"RemoveAnnotation", [&] { return RemoveAnnotation(reliabilityKey, 0, path); }},
        {"InsertAnnotation", [&] { return InsertAnnotation(reliabilityKey, 0, path); }},
        {"ExchangeAnnotation", [&] { return ExchangeAnnotation(reliabilityKey, 0, 1, path); }},
        {"CopyAnnotation", [&] { return CopyAnnotation(reliabilityKey, 1, path, 5, copy.c_str()); },
         [&] { std::ofstream(copy, std::ios::binary) << onDisk(stream); }, [&] { return bytesOf(copy); }},
        onString("StreamRemoveAnnotation", [](char* s) { return StreamRemoveAnnotation(reliabilityKey, 0, s); }),
        onString("StreamInsertAnnotation", [](char* s) { return StreamInsertAnnotation(reliabilityKey, 0, s); }),
        onString("StreamExchangeAnnotation", [](char* s) { return StreamExchangeAnnotation(reliabilityKey, 0, 1, s); }),
        onString("StreamCopyAnnotation", [&](char* s) {
            return StreamCopyAnnotationBounded(reliabilityKey, 1, stream.c_str(), 7, s, static_cast<uint32_t>(stream.size() + 4096));
        }),
        {"DeleteByIndex", [&] {
             DeleteByIndex(reliabilityKey, 1);
             return 0;
         }},
        {"DrawAnnotation", [&] {
             DrawAnnotation(reliabilityKey, 1.0, 0, 0, 0, 0, 0, paint);
             return 0;
         },
         [&] {
             vellum_window_invalidate(window, nullptr, 1);
             paint = vellum_window_begin_paint(window, nullptr, nullptr, nullptr, nullptr, nullptr);
         },
         [&] {
             vellum_window_end_paint(window, paint);
             return std::string();
         }},
        burnInto("HardDrawAnnotation 1-bit", 1),
        burnInto("HardDrawAnnotation 32-bit", 32),
        {"LineStyleDialog", [&] {
             MenuMsg(reliabilityKey, 510);
             return 0;
         },
         [&] { backend->setText(202, "7").press(1); },
         [&] {
             char* saved = nullptr;
             StreamSaveAnnotation(reliabilityKey, 0, &saved);
             std::string text = saved ? saved : "";
             std::free(saved);
             // The width is either taken or not; the dialog never leaves a half state.
             return std::string(text.find("[RECTANGLE] 10 20 100 60 7 ") != std::string::npos ? "taken" : "");
         }},
    };
    for (const Operation& operation : operations)
        everyAllocation(operation);
    std::printf("[ allocations ] %lld cases\n", static_cast<long long>(cases));
}

// The stamp dialog of Change Stamp, where the person makes a stamp and chooses it, and the
// picture chooser of an image: the annotation's record is either as it was or as the call
// without a failure leaves it, and a later dialog opens. The library file is either as it
// was or whole with the new stamp; a write that fails leaves it, and the stamp chosen is
// used all the same. A picture that cannot be read leaves the chosen name without it.
TEST_F(AllocationFailure, EveryAllocationOfTheStampAndPictureDialogs)
{
    const std::string library = (folder / "stamps.lib").string();
    ownFiles.push_back("stamps.lib");
    const std::string font = "\aTimes New Roman\a0 -13 0 0 0 400 0 0 0 0 3 2 1 18\n";
    const std::string stamps = "2\n1 NEW\aNew" + font + "1 OLD\aOld" + font;
    const std::string written = kernel::toTextModeBytes("3\n1 NEW\aNew" + font + "1 OLD\aOld" + font + "1 FRESH\aFresh" + font);
    // The readable stand-in reader modules take the chosen picture.
    struct ReadableModules {
        ReadableModules() { GraphicsBridge::setModuleFolderForTesting(std::string(VELLUM_READER_CASES_DIR) + "/readable"); }
        ~ReadableModules() { GraphicsBridge::setModuleFolderForTesting(std::nullopt); }
    } modules;
    const std::string picture = (folder / "chosen.png").string();
    ownFiles.push_back("chosen.png");
    std::ofstream(picture) << "read by the readable stand-in";
    const auto pageRecord = [] {
        char* saved = nullptr;
        StreamSaveAnnotation(reliabilityKey, 0, &saved);
        std::string text = saved ? saved : "";
        std::free(saved);
        const size_t bracket = text.find('[');
        return bracket == std::string::npos ? std::string() : text.substr(bracket, text.find('\n', bracket) - bracket);
    };
    // The layer holds `record` alone, selected, with the stamp library at hand.
    const auto holdOnly = [&](const std::string& record) {
        std::ofstream(library, std::ios::binary) << stamps;
        InitAnnotation(reliabilityKey, window, 0, nullptr, 0, library.c_str());
        load(record);
        MouseMon(reliabilityKey, VELLUM_WM_LBUTTONDOWN, 0, VELLUM_MAKE_POSITION(15, 25));
        MouseMon(reliabilityKey, VELLUM_WM_LBUTTONUP, 0, VELLUM_MAKE_POSITION(15, 25));
    };
    const Operation operations[] = {
        {"Change Stamp",
         [&] {
             MenuMsg(reliabilityKey, 231);
             return 0;
         },
         [&] {
             holdOnly("[STAMP] 10 20 \aOLD\a");
             backend->press(212, "STAMP");
             backend->setText(221, "FRESH", "TEXTSTAMP");
             backend->setText(222, "Fresh", "TEXTSTAMP");
             backend->press(1, "TEXTSTAMP");
             backend->select(211, 0, "STAMP").press(1, "STAMP");
         },
         [&] {
             const std::string now = bytesOf(library);
             EXPECT_TRUE(now == stamps || now == written) << "the library file is half written: " << now;
             return pageRecord();
         }},
        {"Picture command",
         [&] {
             MenuMsg(reliabilityKey, 513);
             return 0;
         },
         [&] {
             holdOnly("[IMAGE] 10 20 100 60 FF " + (folder / "old.png").string());
             backend->choosePath(picture);
         },
         [&] {
             // A picture that could not be read for want of memory leaves the chosen name
             // without a picture, as any picture that cannot be read does.
             const std::shared_ptr<LayerState> layer = LayerRegistry::instance().find(reliabilityKey);
             const auto* image = layer && !layer->table.empty() ? dynamic_cast<AImage*>(layer->table.top().object.get()) : nullptr;
             if (image && image->hasPicture()) {
                 EXPECT_EQ(image->fileName, picture);
             }
             return pageRecord();
         }},
    };
    for (const Operation& operation : operations)
        everyAllocation(operation);
    std::printf("[ allocations ] %lld cases\n", static_cast<long long>(cases));
}

// WriteStampLibrary itself, after a session of the dialog added, edited and deleted stamps:
// the library is as it was, with the reason as the last error, or whole with the changes;
// the records are released either way.
TEST_F(AllocationFailure, EveryAllocationOfTheStampLibrarysWrite)
{
    const std::string library = (folder / "stamps.lib").string();
    ownFiles.push_back("stamps.lib");
    bool called = false;
    bool written = false;
    const Operation write{
        "WriteStampLibrary",
        [&] {
            called = true;
            written = WriteStampLibrary(library);
            return written ? 1 : -1;
        },
        [&] {
            std::ofstream(library, std::ios::binary | std::ios::trunc) << stampLibraryBytes();
            changeStampLibraryInMemory(library);
            kernel::clearLastError();
            called = false;
        },
        [&] {
            if (called) {
                EXPECT_EQ(StampLibrary::instance().stampCount(), 0) << "the records outlived the write";
                if (!written) {
                    EXPECT_NE(kernel::lastError().code, kernel::ErrorCode::None) << "a failed write gave no reason";
                    EXPECT_NE(kernel::lastError().message.find(library), std::string::npos) << kernel::lastError().message;
                }
            }
            return bytesOf(library);
        }};
    everyAllocation(write);
    StampLibrary::instance().release();
}

} // namespace
} // namespace vellum::test
