/*
 * Copies the objects of a section into a qpdf document without renumbering them, so the references
 * written in their text stay valid. The section has to start at firstNumberFor, and the document
 * may gain no object of its own between that call and adopt. adopt first claims the numbers with
 * placeholders and then fills these in.
 */
#include "SectionAdoption.h"

#include "PdfFailure.h"

#include <algorithm>

int SectionAdoption::firstNumberFor(QPDF& pdf) { return static_cast<int>(pdf.getObjectCount()) + 1; }

void SectionAdoption::adopt(QPDF& pdf, const PdfSection& section)
{
    // Sorted so that one forward pass can match entries to numbers; a number without an entry
    // stays a null object.
    std::vector<PdfSection::Entry> entries = section.entries();
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
    // Every number made first, in order, so that references among the objects resolve.
    size_t at = 0;
    for (int n = section.first(); n < section.next(); ++n) {
        while (at < entries.size() && entries[at].number < n)
            ++at;
        // A stream needs a stream placeholder, since the parsed text gives only its dictionary.
        const bool stream = at < entries.size() && entries[at].number == n && entries[at].stream;
        QPDFObjectHandle made = stream ? pdf.newStream() : pdf.makeIndirectObject(QPDFObjectHandle::newNull());
        if (made.getObjectID() != n)
            throw PdfFailure(VELLUM_PDF_ERROR_LIBRARY, "the new objects could not be numbered in the document");
    }
    for (const PdfSection::Entry& e : entries) {
        if (e.placed)
            continue;
        QPDFObjectHandle parsed = QPDFObjectHandle::parse(&pdf, std::string(section.body(e)), "annotation object");
        if (!e.stream) {
            pdf.replaceObject(e.number, e.generation, parsed);
            continue;
        }
        QPDFObjectHandle stream = pdf.getObjectByID(e.number, 0);
        // The data is handed over as already encoded, together with its filter. These two keys and
        // /Length are then left out of the copying below, as qpdf keeps them in step with the
        // data.
        stream.replaceStreamData(std::string(section.data(e)), parsed.getKey("/Filter"), parsed.getKey("/DecodeParms"));
        QPDFObjectHandle dict = stream.getDict();
        for (const std::string& key : parsed.getKeys())
            if (key != "/Length" && key != "/Filter" && key != "/DecodeParms")
                dict.replaceKey(key, parsed.getKey(key));
    }
}
