/*
 * Sorts annotations into per-page lists as they are offered, then has the library load and save
 * those lists so that one container string comes out. The report is kept in step with the lists in
 * both stages, and finish can still move records from imported to unreadable, so the counts are
 * final only after it returns. All calls to add come before finish.
 */
#include "ImportCollector.h"

#include "AnnotationReader.h"
#include "LibraryLayer.h"
#include "PdfFailure.h"

#include <algorithm>

bool ImportCollector::pageKept(size_t page)
{
    // Pages count from 0, so page 99 is the last one kept. Each refused call adds one to the
    // count.
    if (page < maxPages)
        return true;
    ++report_.beyondPages;
    return false;
}

void ImportCollector::add(size_t page, long long position, QPDFObjectHandle annotation, const PageFrame& frame,
                          bool recordFits)
{
    // The position given with a page's first annotation stays; later ones are not looked at.
    auto at = std::find_if(pages_.begin(), pages_.end(), [&](const Page& p) { return p.number == static_cast<int32_t>(page); });
    if (at == pages_.end()) {
        // The entry is made before the annotation is read, so a page can end up with no records;
        // finish passes over it.
        pages_.push_back({static_cast<int32_t>(page), position, {}, {}});
        at = pages_.end() - 1;
    }
    const std::optional<ReadAnnotation> read = AnnotationReader::read(annotation, frame, recordFits);
    if (!read) {
        ++report_.unreadable;
        return;
    }
    for (const StoredRecord& record : read->records) {
        // Checked for each record, since one annotation can give several: with 299 held and three
        // read, one is kept and two count as overflow.
        if (at->records.size() >= maxPerPage) {
            ++report_.overflow;
            continue;
        }
        at->records.push_back(record);
        at->restored.push_back(read->restored);
        ++report_.imported;
        // Keeps imported equal to restored plus rebuilt; dropUnloadable takes back from the same
        // two counts.
        ++(read->restored ? report_.restored : report_.rebuilt);
    }
    report_.bounded += read->bounded ? 1 : 0;
}

char* ImportCollector::finish(const char* stampLibrary, const std::string& source)
{
    // Stable, so pages with equal positions stay in the order they were first added.
    std::stable_sort(pages_.begin(), pages_.end(), [](const Page& a, const Page& b) { return a.position < b.position; });
    if (report_.imported == 0)
        return nullptr;
    LibraryLayer layer(stampLibrary ? stampLibrary : "");
    char* result = nullptr;
    for (Page& page : pages_) {
        if (page.records.empty())
            continue;
        std::string one = ContainerPages::write({{page.number, page.records}});
        const int32_t loaded = StreamLoadAnnotation(layer.key(), static_cast<uint32_t>(page.number), one.c_str());
        if (loaded != static_cast<int32_t>(page.records.size())) {
            // A count other than expected means some record was refused, but not which one, so
            // each is tried alone. The trials load into this same page of the layer, which is why
            // the kept records are loaded together again below.
            dropUnloadable(layer.key(), page);
            if (page.records.empty())
                continue;
            one = ContainerPages::write({{page.number, page.records}});
            StreamLoadAnnotation(layer.key(), static_cast<uint32_t>(page.number), one.c_str());
        }
        // The library leaves the string it is given alone and hands back a new one.
        char* previous = result;
        const int32_t saved = StreamSaveAnnotation(layer.key(), static_cast<uint32_t>(page.number), &result);
        vellum_free(previous);
        if (saved < 0) {
            const char* why = "";
            vellum_last_error(&why);
            vellum_free(result);
            throw PdfFailure::about(VELLUM_PDF_ERROR_LIBRARY, source, std::string("the container cannot be made: ") + why);
        }
    }
    ClearAnnotation(layer.key());
    return result;
}

void ImportCollector::dropUnloadable(int32_t key, Page& page)
{
    std::vector<StoredRecord> kept;
    std::vector<bool> keptRestored;
    for (size_t i = 0; i < page.records.size(); ++i) {
        // A container of a single record must load as exactly 1 to be kept.
        const std::string alone = ContainerPages::write({{page.number, {page.records[i]}}});
        if (StreamLoadAnnotation(key, static_cast<uint32_t>(page.number), alone.c_str()) == 1) {
            kept.push_back(page.records[i]);
            keptRestored.push_back(page.restored[i]);
            continue;
        }
        --report_.imported;
        --(page.restored[i] ? report_.restored : report_.rebuilt);
        ++report_.unreadable;
    }
    page.records = std::move(kept);
    page.restored = std::move(keptRestored);
}
