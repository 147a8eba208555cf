#pragma once
// A PDF written as its own bytes followed by an incremental update (ISO 32000-1, 7.5.6):
// the new objects, the pages that changed, a cross-reference section of the same form as
// the document's last one (table or stream) with /Prev, and the trailer.
#include "ExportTarget.h"
#include "PageAnnotations.h"
#include "PdfSection.h"

#include <cstdio>
#include <string>

class IncrementalUpdate {
public:
    // Reads where the document's last cross-reference section is.
    IncrementalUpdate(QPDF& pdf, const std::string& path);

    // Whether an update can be appended: not encrypted, nothing repaired so far, the last
    // cross-reference section found.
    bool fits();
    // The first number for new objects: past every number the document uses.
    int firstNumber() const { return firstNumber_; }
    // The changed pages written into `section`; false when reading them needed repairs,
    // which leaves the update unfit.
    bool addPages(ExportTarget& target, PdfSection& section, const std::vector<PageAnnotations>& pages);
    // The document's bytes, then the section, its cross-references and trailer.
    void write(std::FILE* file, const PdfSection& section) const;

private:
    std::string trailerEntries() const;

    QPDF& pdf_;
    std::string path_;
    long long previous_ = -1; // offset of the last cross-reference section
    bool xrefStream_ = false;
    bool repaired_ = false;
    int firstNumber_ = 1;
    std::string entries_; // of the trailer, but /Size
};
