/*
 * Writes a document with its annotations to a new file by one of three routes: a picture document
 * is built whole, a PDF gets an incremental update where that is possible, and otherwise qpdf
 * rewrites it. The run method picks the route, and OutputFile gives each one a temporary path to
 * write to. On both PDF routes the annotations are made before the output is touched; on the
 * picture route they are made while the file is being written. An update that proves unfit leaves
 * no writer behind, which is what sends the export on to qpdf.
 */
#include "PdfExporter.h"

#include "ExportTarget.h"
#include "IncrementalUpdate.h"
#include "OutputFile.h"
#include "PageAnnotations.h"
#include "PdfFailure.h"
#include "PdfObjects.h"
#include "PictureFile.h"
#include "SectionAdoption.h"

#include <qpdf/QPDFWriter.hh>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

// Draws the appearances as part of the page's own content. The content is enclosed in q and Q, so
// that a matrix or clip it leaves set does not shift or cut the appearances drawn after it.
void flattenInto(QPDF& pdf, QPDFPageObjectHelper& page, const std::vector<int>& forms)
{
    if (forms.empty())
        return;
    // The true argument has qpdf copy a resource dictionary that is inherited or shared before it
    // is changed here.
    QPDFObjectHandle resources = page.getAttribute("/Resources", true);
    if (!resources.isDictionary()) {
        resources = QPDFObjectHandle::newDictionary();
        page.getObjectHandle().replaceKey("/Resources", resources);
    }
    if (!resources.getKey("/XObject").isDictionary())
        resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    // Closes the q that is put in front of the content below; the two streams only balance
    // together. Two forms give Q, then q /VlmAnnot0 Do Q, then q /VlmAnnot1 Do Q.
    std::string drawing = "Q\n";
    int n = 0;
    for (const int form : forms) {
        std::string name;
        // Names already in the dictionary are passed over, so a page that has /VlmAnnot0 from an
        // earlier export gets /VlmAnnot1 next.
        do
            name = "/VlmAnnot" + std::to_string(n++);
        while (xobjects.hasKey(name));
        xobjects.replaceKey(name, pdf.getObjectByID(form, 0));
        drawing += "q " + name + " Do Q\n";
    }
    page.addPageContents(pdf.newStream("q\n"), true);
    page.addPageContents(pdf.newStream(drawing), false);
}

void addAnnotations(QPDF& pdf, QPDFPageObjectHelper& page, const AnnotatedPage& annotated)
{
    if (annotated.annotations.empty())
        return;
    QPDFObjectHandle object = page.getObjectHandle();
    QPDFObjectHandle annots = object.getKey("/Annots");
    // A missing /Annots reads as null and ends up here too; an existing array is added to, which
    // keeps the page's own annotations first.
    if (!annots.isArray()) {
        annots = QPDFObjectHandle::newArray();
        object.replaceKey("/Annots", annots);
    }
    for (const WrittenAnnotation& a : annotated.annotations) {
        // The object must already be in qpdf's document, so SectionAdoption::adopt has to come
        // before this.
        annots.appendItem(pdf.getObjectByID(a.annotation, 0));
        if (a.popup)
            annots.appendItem(pdf.getObjectByID(a.popup, 0));
    }
}

// The output through a file with a large buffer: a writer hands over many small pieces.
void writeFile(const std::string& path, const std::function<void(std::FILE*)>& write)
{
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    // The buffer has to be set before anything is written to the file.
    if (!file || std::setvbuf(file.get(), nullptr, _IOFBF, 1 << 20) != 0)
        throw std::runtime_error(std::strerror(errno));
    write(file.get());
    // The last bytes may leave the buffer only now, and the result of the closing fclose is not
    // looked at, so a full disk has to show here.
    if (std::fflush(file.get()) != 0)
        throw std::runtime_error(std::strerror(errno));
}

// An encrypted, repaired or flattened PDF: the annotations taken into qpdf's document,
// which qpdf writes whole again (encrypted as it was).
int32_t addThroughQpdf(ExportTarget& target, const std::vector<StoredPage>& pages, const VellumPdfOptions& options)
{
    QPDF& pdf = *target.pdf();
    // Numbering starts from what SectionAdoption gives for this document, and the section's
    // objects are then taken over under the numbers that annotate returned.
    PdfSection section(SectionAdoption::firstNumberFor(pdf));
    const std::vector<AnnotatedPage> annotated = target.annotate(section, pages, options);
    SectionAdoption::adopt(pdf, section);
    int32_t written = 0;
    for (const AnnotatedPage& a : annotated) {
        // Popups are not counted, the same as in countOf.
        written += static_cast<int32_t>(a.annotations.size());
        QPDFPageObjectHelper& page = target.page(static_cast<size_t>(a.number));
        if (options.flatten) {
            std::vector<int> forms;
            for (const WrittenAnnotation& w : a.annotations)
                forms.push_back(w.appearance);
            flattenInto(pdf, page, forms);
            // A flattened page gets neither /Annots entries nor a /VellumPage.
            continue;
        }
        const PageFrame& frame = target.frame(static_cast<size_t>(a.number));
        QPDFObjectHandle vellum = QPDFObjectHandle::newDictionary();
        // PdfDocument::frameOf reads this key back, so a later reading of the page can work on the
        // same pixel grid.
        vellum.replaceKey("/Resolution", PdfObjects::numbers({frame.dpiX(), frame.dpiY()}));
        vellum.replaceKey("/Position", QPDFObjectHandle::newInteger(static_cast<long long>(a.position)));
        page.getObjectHandle().replaceKey("/VellumPage", vellum);
        addAnnotations(pdf, page, a);
    }
    return written;
}

void writeThroughQpdf(QPDF& pdf, const std::string& path)
{
    writeFile(path, [&](std::FILE* file) {
        QPDFWriter w(pdf);
        // The false leaves the closing to writeFile, which owns the file.
        w.setOutputFile(path.c_str(), file, false);
        // Streams as they are: the document's own as it has them, pictures compressed
        // where they are made, appearances too small to gain from it.
        w.setCompressStreams(false);
        w.setDecodeLevel(qpdf_dl_none);
        w.write();
    });
}

int32_t countOf(const std::vector<AnnotatedPage>& annotated)
{
    int32_t n = 0;
    for (const AnnotatedPage& a : annotated)
        n += static_cast<int32_t>(a.annotations.size());
    return n;
}

// A picture document's new file. The pictures go to the file on a thread of their own
// while the annotations are made; `annotating` tells a failure of the annotations from
// one of the file.
int32_t writePictureFile(std::FILE* file, ExportTarget& target, PdfSection& section, PictureFile& picture,
                         const std::vector<StoredPage>& pages, const VellumPdfOptions& options, bool& annotating)
{
    // An exception that left the thread's function would end the process, so it is carried over
    // and thrown again after the join.
    std::exception_ptr failed;
    std::thread images([&] {
        try {
            picture.writeImages(file);
        } catch (...) {
            failed = std::current_exception();
        }
    });
    std::vector<AnnotatedPage> annotated;
    try {
        // Stays true when annotate throws, which is how run knows the cause. It is false again
        // before a failure of the pictures is thrown on, so that one counts as the file's.
        annotating = true;
        annotated = target.annotate(section, pages, options);
        annotating = false;
    } catch (...) {
        // The thread uses the file and `failed`, and destroying a thread that is not joined ends
        // the process. If both sides fail, the annotations' failure is the one reported.
        images.join();
        throw;
    }
    images.join();
    if (failed)
        std::rethrow_exception(failed);
    // Waits for the join because both write to the same file, and the rest follows the pictures.
    picture.writeRest(file, PageAnnotations::of(target, annotated), options.flatten);
    return countOf(annotated);
}

} // namespace

int32_t PdfExporter::run(const std::string& document, const std::vector<StoredPage>& pages, const std::string& output,
                         const VellumPdfOptions& options, const std::vector<std::string>& inputs)
{
    ExportTarget target(document, options, true);
    // The bridge writes the file itself where it can: a picture document whole, a PDF as an
    // update after its own bytes, which leaves every byte of it as it was.
    std::function<void(std::FILE*)> direct;
    int32_t written = 0;
    bool annotating = false; // a failure then is the annotations', not the file's
    std::unique_ptr<PdfSection> section;
    std::unique_ptr<PictureFile> picture;
    std::unique_ptr<IncrementalUpdate> update;
    if (!target.pdf()) {
        section = std::make_unique<PdfSection>(1);
        picture = std::make_unique<PictureFile>(target, *section);
        // Nothing runs yet; OutputFile::replace calls this later, and only then is `written` set.
        direct = [&](std::FILE* file) { written = writePictureFile(file, target, *section, *picture, pages, options, annotating); };
    } else if (update = std::make_unique<IncrementalUpdate>(*target.pdf(), document); !options.flatten && update->fits()) {
        section = std::make_unique<PdfSection>(update->firstNumber());
        // Done before it is known whether the update will do, because writing the pages can bring
        // up damage that qpdf has to repair.
        const std::vector<AnnotatedPage> annotated = target.annotate(*section, pages, options);
        // On false, `direct` stays empty, this section is left unused, and addThroughQpdf makes
        // the annotations again with numbers of its own.
        if (update->addPages(target, *section, PageAnnotations::of(target, annotated))) {
            written = countOf(annotated);
            direct = [&](std::FILE* file) { update->write(file, *section); };
        }
    }
    // Reached for flattened, encrypted and repaired PDFs, and when a page is not an indirect
    // object that an update could replace.
    if (!direct)
        written = addThroughQpdf(target, pages, options);
    std::vector<std::string> guarded = inputs;
    // The document is guarded even if the caller did not list it. The update also reads it again
    // while the output is written, so the two must not be the same file.
    guarded.push_back(document);
    OutputFile::replace(output, guarded, [&](const std::string& path) {
        try {
            if (direct)
                writeFile(path, direct);
            else
                writeThroughQpdf(*target.pdf(), path);
        } catch (const PdfFailure&) {
            throw;
        } catch (const std::exception& e) {
            // A failure in making the annotations keeps its own type; anything else here is
            // reported as the output not being writable.
            if (annotating)
                throw;
            throw PdfFailure::about(VELLUM_PDF_ERROR_FILE, output, std::string("cannot be written: ") + e.what());
        }
    });
    // Read only after replace has returned, as the picture route counts during the writing.
    return written;
}
