#pragma once
// Gathers the annotations an import reads, page by page, within what a container keeps
// (100 pages, 300 annotations a page), counting what it leaves out, and makes the
// container through libvellum's loading and saving, so that it is exactly what the
// library writes. PDF and XFDF import share it.
#include "ContainerPages.h"
#include "PageFrame.h"

#include <vellum-pdf/pdf.h>

#include <qpdf/QPDFObjectHandle.hh>

#include <string>
#include <vector>

class ImportCollector {
public:
    static constexpr size_t maxPages = 100;
    static constexpr size_t maxPerPage = 300;

    // Whether annotations of that page are kept; counts them as beyond the pages otherwise.
    bool pageKept(size_t page);
    // One annotation of a page; `position` orders the pages as the exported container did.
    // `recordFits`: its private record is of this frame's pixels.
    void add(size_t page, long long position, QPDFObjectHandle annotation, const PageFrame& frame, bool recordFits = true);
    void skipped() { ++report_.skipped; }
    void bounded() { ++report_.bounded; }

    // The container (null when nothing was taken in); throws PdfFailure naming `source`.
    char* finish(const char* stampLibrary, const std::string& source);
    const VellumPdfImportReport& report() const { return report_; }

private:
    struct Page {
        int32_t number;
        long long position;
        std::vector<StoredRecord> records;
        std::vector<bool> restored; // beside each record: as Vellum wrote it, or rebuilt
    };
    // Leaves out of `page` the records the library does not load (a private record that
    // reads as something else), counting them as unreadable instead of taken in.
    void dropUnloadable(int32_t key, Page& page);
    std::vector<Page> pages_;
    VellumPdfImportReport report_{};
};
