/*
 * Turns stored annotations into an XFDF tree and writes it as one file. The annotations are first
 * built as PDF objects, adopted into the opened PDF or an empty one, then fetched back by object
 * number and mapped to elements under annots. Each annotated page also yields a frame element,
 * held apart until the annotations are done and appended last. The output is replaced only once
 * the whole text stands in memory.
 */
#include "XfdfExporter.h"

#include "ExportTarget.h"
#include "OutputFile.h"
#include "PdfFailure.h"
#include "SectionAdoption.h"
#include "XfdfMapping.h"
#include "XmlTree.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

// Joins the values with commas at ten significant digits, the form XfdfImporter's numbers() reads
// back: {0, 0, 595.5, 842} gives "0,0,595.5,842".
std::string listOf(const double* values, size_t n)
{
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%.10g", values[i]);
        out += (i ? "," : "") + std::string(text);
    }
    return out;
}

std::string baseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

int32_t XfdfExporter::run(const std::string& document, const std::vector<StoredPage>& pages, const std::string& output,
                          const VellumPdfOptions& options, const std::vector<std::string>& inputs)
{
    // Nothing is added to a signed PDF here, so it is not refused.
    ExportTarget target(document, options, false);
    XmlElement root;
    root.name = "xfdf";
    root.set("xmlns", "http://ns.adobe.com/xfdf/").set("xmlns:vellum", vellumNamespace).set("xml:space", "preserve");
    // The document's own name, as a reviewer beside it would open it.
    root.add("f").set("href", baseName(document));
    // The reference stays good while root gains further children, as each child is held by its own
    // pointer.
    XmlElement& annots = root.add("annots");
    std::vector<std::unique_ptr<XmlElement>> frames;
    int32_t written = 0;
    // The annotations read back as objects, as the mapping reads any annotation: taken into
    // the PDF, or into an empty document beside a picture.
    QPDF scratch;
    QPDF* pdf = target.pdf();
    if (!pdf) {
        scratch.emptyPDF();
        pdf = &scratch;
    }
    // The first free number is taken from the PDF before annotate() fills the section, and adopt()
    // must run before getObjectByID can find the annotations.
    PdfSection section(SectionAdoption::firstNumberFor(*pdf));
    const std::vector<AnnotatedPage> annotated = target.annotate(section, pages, options);
    SectionAdoption::adopt(*pdf, section);
    for (const AnnotatedPage& page : annotated) {
        const PageFrame& frame = target.frame(static_cast<size_t>(page.number));
        auto element = std::make_unique<XmlElement>();
        element->name = pageElement;
        const double resolution[2] = {frame.dpiX(), frame.dpiY()};
        element->set("number", std::to_string(page.number))
            .set("position", std::to_string(page.position))
            .set("box", listOf(frame.box(), 4))
            .set("rotate", std::to_string(frame.rotate()))
            .set("resolution", listOf(resolution, 2));
        frames.push_back(std::move(element));
        for (const WrittenAnnotation& a : page.annotations)
            if (auto e = XfdfMapping::toElement(pdf->getObjectByID(a.annotation, 0), page.number)) {
                annots.children.push_back(std::move(*e));
                ++written;
            }
    }
    for (auto& frame : frames)
        root.children.push_back(std::move(frame));
    const std::string text = XmlTree::write(root);
    std::vector<std::string> guarded = inputs;
    guarded.push_back(document);
    OutputFile::replace(output, guarded, [&](const std::string& path) {
        std::ofstream out(path, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closed before the test, so that a failure while flushing the last bytes is seen as well.
        // The error names the output, not the path handed in.
        out.close();
        if (!out)
            throw PdfFailure::about(VELLUM_PDF_ERROR_FILE, output, std::string("cannot be written: ") + std::strerror(errno));
    });
    return written;
}
