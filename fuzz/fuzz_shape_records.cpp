// One record line "[TAG] payload" from arbitrary bytes, read through the annotation
// factory by its tag, so that every kind the library builds is reached: reading is
// bounded, a refused record makes nothing, the annotation that is made survives hostile
// geometry (laid out, hit-tested, burnt into small bitmaps of both depths), and the
// record it writes reads back to the same record.
#include "frame/AnnotationFactory.h"
#include "objects/AObject.h"
#include "platform/gdi/Bitmap.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what, std::string_view record)
{
    std::fprintf(stderr, "shape record fuzz check failed: %s: %.*s\n", what, static_cast<int>(record.size()),
                 record.data());
    std::abort();
}

// The tag between the leading '[' and the first ']', and the payload after it.
bool splitRecord(std::string_view line, std::string_view& tag, std::string_view& payload)
{
    if (line.empty() || line.front() != '[')
        return false;
    const size_t close = line.find(']');
    if (close == std::string_view::npos)
        return false;
    tag = line.substr(1, close - 1);
    payload = line.substr(close + 1);
    return true;
}

void exercise(vellum::AObject& object)
{
    object.LayoutHandles();
    for (int32_t x : {0, 17, 300, 65535})
        for (int32_t y : {0, 23, 300, 65535}) {
            object.HitTest(x, y);
            object.HitBody(x, y);
            object.HitHandle(x, y);
        }
    vellum::gdi::Bitmap colour(48, 40, 32);
    vellum::gdi::Bitmap mono(48, 40, 1);
    object.PaintToBitmap(colour);
    object.PaintToBitmap(mono);
}

} // namespace

// Drawing reaches the font layer, whose fontconfig keeps process-lifetime caches: the
// same suppressions as the test suite's (tests/lsan.supp).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:FcConfig\nleak:libglib-2.0.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    std::string_view tag, payload;
    if (!splitRecord(line, tag, payload))
        return 0;
    const vellum::AnnotationKind kind = vellum::kindForTag(tag);
    if (kind == vellum::AnnotationKind::None)
        return 0;
    std::unique_ptr<vellum::AObject> first = vellum::createFromRecord(kind, payload);
    if (!first)
        return 0; // unavailable kind, or a record the kind refuses
    exercise(*first);
    const std::string record = first->ToRecord();
    if (record.empty())
        return 0;
    std::string_view againTag, againPayload;
    if (!splitRecord(record, againTag, againPayload) || againTag != tag)
        fail("the record written does not carry its kind's tag", record);
    std::unique_ptr<vellum::AObject> second = vellum::createFromRecord(kind, againPayload);
    if (!second)
        fail("a record the kind wrote is refused when read back", record);
    if (second->ToRecord() != record)
        fail("a record does not read back to itself", record);
    return 0;
}
