#include "PdfExporter.h"

#include "AnnotationRecord.h"
#include "AnnotationWriter.h"
#include "OutputFile.h"
#include "PdfDocument.h"
#include "PdfFailure.h"
#include "PdfObjects.h"
#include "PictureDocument.h"

#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <vellum/host.h>

#include <cstdio>
#include <pwd.h>
#include <random>
#include <unistd.h>

namespace {

struct Target {
    std::vector<QPDFPageObjectHelper> pages;
    std::vector<PageFrame> frames;
};

Target pictureTarget(QPDF& pdf, const std::string& document)
{
    pdf.emptyPDF();
    Target target;
    for (const PicturePage& picture : PictureDocument::read(pdf, document)) {
        const double box[4] = {0, 0, picture.width * 72.0 / picture.dpiX, picture.height * 72.0 / picture.dpiY};
        QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
        page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
        page.replaceKey("/MediaBox", PdfObjects::numbers({box[0], box[1], box[2], box[3]}));
        QPDFObjectHandle resources = QPDFObjectHandle::parse("<< /XObject << >> >>");
        resources.getKey("/XObject").replaceKey("/VlmPage", picture.image);
        page.replaceKey("/Resources", resources);
        char content[96];
        std::snprintf(content, sizeof content, "q %.6g 0 0 %.6g 0 0 cm /VlmPage Do Q\n", box[2], box[3]);
        page.replaceKey("/Contents", pdf.newStream(content));
        QPDFObjectHandle vellum = QPDFObjectHandle::newDictionary();
        vellum.replaceKey("/Resolution", PdfObjects::numbers({picture.dpiX, picture.dpiY}));
        page.replaceKey("/VellumPage", vellum);
        QPDFPageObjectHelper helper(pdf.makeIndirectObject(page));
        QPDFPageDocumentHelper(pdf).addPage(helper, false);
        target.pages.push_back(helper);
        target.frames.emplace_back(box, 0, picture.dpiX, picture.dpiY);
    }
    return target;
}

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

std::string nameStem()
{
    std::random_device random;
    char stem[40];
    std::snprintf(stem, sizeof stem, "vellum-%08x%08x", random(), random());
    return stem;
}

} // namespace

std::string PdfExporter::authorOf(const VellumPdfOptions& options)
{
    if (options.authorMode == VELLUM_PDF_AUTHOR_NONE)
        return "";
    if (options.authorMode == VELLUM_PDF_AUTHOR_GIVEN)
        return options.author ? options.author : "";
    if (const passwd* user = getpwuid(getuid()); user && user->pw_name)
        return user->pw_name;
    const char* name = getenv("USER");
    return name ? name : "";
}

std::string PdfExporter::pdfDate()
{
    VellumLocalTime t{};
    vellum_local_time(&t);
    char date[40];
    std::snprintf(date, sizeof date, "D:%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return date;
}

int32_t PdfExporter::run(const std::string& document, const std::vector<StoredPage>& pages, const std::string& output,
                         const VellumPdfOptions& options, const std::vector<std::string>& inputs)
{
    std::unique_ptr<QPDF> pdf;
    Target target;
    const double dpi = options.pdfResolution > 0 ? options.pdfResolution : 150;
    if (PdfDocument::looksLikePdf(document)) {
        pdf = PdfDocument::open(document, options.password);
        if (PdfDocument::isSigned(*pdf))
            throw PdfFailure::about(VELLUM_PDF_ERROR_SIGNED, document,
                                    "is signed: adding annotations would break its signature, so it is left as it is");
        target.pages = QPDFPageDocumentHelper(*pdf).getAllPages();
        for (QPDFPageObjectHelper& page : target.pages)
            target.frames.push_back(PdfDocument::frameOf(page, dpi));
    } else {
        pdf = std::make_unique<QPDF>();
        target = pictureTarget(*pdf, document);
    }
    AnnotationWriter writer(*pdf, {authorOf(options), pdfDate(), options.stampLibrary ? options.stampLibrary : "", nameStem()});
    int32_t written = 0;
    for (size_t position = 0; position < pages.size(); ++position) {
        const StoredPage& stored = pages[position];
        if (stored.records.empty())
            continue;
        if (stored.number >= static_cast<int32_t>(target.pages.size()))
            throw PdfFailure::about(VELLUM_PDF_ERROR_ARGUMENT, document,
                                    "has " + std::to_string(target.pages.size()) + " pages, but the container holds annotations for page "
                                        + std::to_string(stored.number + 1));
        QPDFPageObjectHelper& page = target.pages[static_cast<size_t>(stored.number)];
        const PageFrame& frame = target.frames[static_cast<size_t>(stored.number)];
        std::vector<QPDFObjectHandle> annotations, forms;
        for (size_t i = 0; i < stored.records.size(); ++i) {
            const std::optional<AnnotationRecord> record = AnnotationRecord::read(stored.records[i]);
            if (!record)
                continue;
            WrittenAnnotation a = writer.write(stored.records[i], *record, frame, stored.number, static_cast<int>(i));
            ++written;
            forms.push_back(a.appearance);
            annotations.push_back(a.annotation);
            if (a.popup.isInitialized() && !a.popup.isNull())
                annotations.push_back(a.popup);
        }
        QPDFObjectHandle vellum = QPDFObjectHandle::newDictionary();
        vellum.replaceKey("/Resolution", PdfObjects::numbers({frame.dpiX(), frame.dpiY()}));
        vellum.replaceKey("/Position", QPDFObjectHandle::newInteger(static_cast<long long>(position)));
        if (!options.flatten)
            page.getObjectHandle().replaceKey("/VellumPage", vellum);
        if (options.flatten)
            flattenInto(*pdf, page, forms);
        else
            addAnnotations(page, annotations);
    }
    std::vector<std::string> guarded = inputs;
    guarded.push_back(document);
    OutputFile::replace(output, guarded, [&](const std::string& path) {
        try {
            QPDFWriter w(*pdf, path.c_str());
            w.write();
        } catch (const std::exception& e) {
            throw PdfFailure::about(VELLUM_PDF_ERROR_FILE, output, std::string("cannot be written: ") + e.what());
        }
    });
    return written;
}
