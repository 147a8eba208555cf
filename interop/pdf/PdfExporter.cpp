#include "PdfExporter.h"

#include "ExportTarget.h"
#include "OutputFile.h"
#include "PdfFailure.h"
#include "PdfObjects.h"

#include <qpdf/QPDFWriter.hh>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

void flattenInto(QPDF& pdf, QPDFPageObjectHelper& page, const std::vector<QPDFObjectHandle>& forms)
{
    if (forms.empty())
        return;
    QPDFObjectHandle resources = page.getAttribute("/Resources", true);
    if (!resources.isDictionary()) {
        resources = QPDFObjectHandle::newDictionary();
        page.getObjectHandle().replaceKey("/Resources", resources);
    }
    if (!resources.getKey("/XObject").isDictionary())
        resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    std::string drawing = "Q\n";
    int n = 0;
    for (const QPDFObjectHandle& form : forms) {
        std::string name;
        do
            name = "/VlmAnnot" + std::to_string(n++);
        while (xobjects.hasKey(name));
        xobjects.replaceKey(name, form);
        drawing += "q " + name + " Do Q\n";
    }
    page.addPageContents(pdf.newStream("q\n"), true);
    page.addPageContents(pdf.newStream(drawing), false);
}

void addAnnotations(QPDFPageObjectHelper& page, const std::vector<QPDFObjectHandle>& annotations)
{
    if (annotations.empty())
        return;
    QPDFObjectHandle object = page.getObjectHandle();
    QPDFObjectHandle annots = object.getKey("/Annots");
    if (!annots.isArray()) {
        annots = QPDFObjectHandle::newArray();
        object.replaceKey("/Annots", annots);
    }
    for (const QPDFObjectHandle& a : annotations)
        annots.appendItem(a);
}

} // namespace

int32_t PdfExporter::run(const std::string& document, const std::vector<StoredPage>& pages, const std::string& output,
                         const VellumPdfOptions& options, const std::vector<std::string>& inputs)
{
    ExportTarget target(document, options, true);
    QPDF& pdf = target.pdf();
    int32_t written = 0;
    for (AnnotatedPage& annotated : target.annotate(pages, options)) {
        QPDFPageObjectHelper& page = target.page(static_cast<size_t>(annotated.number));
        const PageFrame& frame = target.frame(static_cast<size_t>(annotated.number));
        std::vector<QPDFObjectHandle> annotations, forms;
        for (WrittenAnnotation& a : annotated.annotations) {
            ++written;
            forms.push_back(a.appearance);
            annotations.push_back(a.annotation);
            if (a.popup.isInitialized() && !a.popup.isNull())
                annotations.push_back(a.popup);
        }
        if (options.flatten) {
            flattenInto(pdf, page, forms);
            continue;
        }
        QPDFObjectHandle vellum = QPDFObjectHandle::newDictionary();
        vellum.replaceKey("/Resolution", PdfObjects::numbers({frame.dpiX(), frame.dpiY()}));
        vellum.replaceKey("/Position", QPDFObjectHandle::newInteger(static_cast<long long>(annotated.position)));
        page.getObjectHandle().replaceKey("/VellumPage", vellum);
        addAnnotations(page, annotations);
    }
    std::vector<std::string> guarded = inputs;
    guarded.push_back(document);
    OutputFile::replace(output, guarded, [&](const std::string& path) {
        try {
            // A large buffer: the writer hands over each of thousands of small objects in
            // pieces, which the default one would pass to the system a few KiB at a time.
            const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
            if (!file || std::setvbuf(file.get(), nullptr, _IOFBF, 1 << 20) != 0)
                throw std::runtime_error(std::strerror(errno));
            QPDFWriter w(pdf);
            w.setOutputFile(path.c_str(), file.get(), false);
            // Streams as they are: the document's own as it has them, pictures compressed
            // where they are made, appearances too small to gain from it.
            w.setCompressStreams(false);
            w.setDecodeLevel(qpdf_dl_none);
            w.write();
            if (std::fflush(file.get()) != 0)
                throw std::runtime_error(std::strerror(errno));
        } catch (const std::exception& e) {
            throw PdfFailure::about(VELLUM_PDF_ERROR_FILE, output, std::string("cannot be written: ") + e.what());
        }
    });
    return written;
}
