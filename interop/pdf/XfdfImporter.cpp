/*
 * Parses an XFDF file and feeds its annotations to a collector that makes the container. A first
 * pass over the root's children gathers the written page frames and the named document, so the
 * second pass over annots works whatever order they stand in. Each annotation is placed by the
 * opened document if there is one, else by its page's written frame; only a page with neither
 * makes the named document open. XfdfMapping then turns the element into a PDF dictionary, which
 * goes to the collector with its frame.
 */
#include "XfdfImporter.h"

#include "AnnotationRecord.h"
#include "ExportTarget.h"
#include "ImportCollector.h"
#include "PdfFailure.h"
#include "XfdfExporter.h"
#include "XfdfMapping.h"
#include "XmlTree.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sys/stat.h>

namespace {

// A file of exactly this size still passes. The bound also keeps the length within the int that
// XmlTree::parse hands to the parser.
constexpr off_t maxFileSize = off_t{1} << 30;

std::string readFile(const std::string& path)
{
    // Checked before opening, since opening a pipe could block and a directory has no bytes to
    // read.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        throw PdfFailure::about(VELLUM_PDF_ERROR_FILE, path, std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        throw PdfFailure::about(VELLUM_PDF_ERROR_FILE, path, "not a regular file");
    if (info.st_size > maxFileSize)
        throw PdfFailure::about(VELLUM_PDF_ERROR_DAMAGED, path, "larger than the 1 GiB an XFDF file may have");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw PdfFailure::about(VELLUM_PDF_ERROR_FILE, path, std::strerror(errno));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Strict: exactly `count` finite numbers parted by commas or spaces, else an empty vector. With
// count 4, "0,0,595,842" gives four values, while a fifth number, a missing one or a stray letter
// gives none.
std::vector<double> numbers(const std::string& text, size_t count)
{
    std::vector<double> values;
    const char* p = text.c_str();
    while (*p && values.size() < count) {
        char* after = nullptr;
        const double v = std::strtod(p, &after);
        if (after == p || !std::isfinite(v))
            return {};
        values.push_back(v);
        p = after;
        while (*p == ',' || *p == ' ')
            ++p;
    }
    return values.size() == count && !*p ? values : std::vector<double>{};
}

struct WrittenFrame {
    PageFrame frame;
    long long position;
};

// A page frame as XFDF export wrote it; nullopt when any of it is missing or out of range.
std::optional<WrittenFrame> writtenFrame(const XmlElement& e)
{
    const std::vector<double> box = numbers(e.attribute("box"), 4);
    const std::vector<double> resolution = numbers(e.attribute("resolution"), 2);
    const std::vector<double> rotate = numbers(e.attribute("rotate"), 1);
    const std::vector<double> position = numbers(e.attribute("position"), 1);
    if (box.empty() || resolution.empty() || rotate.empty() || position.empty() || box[0] == box[2] || box[1] == box[3])
        return std::nullopt;
    // The ranges are tested before the casts below, as converting a double that does not fit the
    // integer type is undefined.
    for (double v : box)
        if (std::fabs(v) > 1e7)
            return std::nullopt;
    if (resolution[0] < 1 || resolution[1] < 1 || resolution[0] > 100000 || resolution[1] > 100000
        || std::fabs(position[0]) > 1e6 || std::fabs(rotate[0]) > 1e6)
        return std::nullopt;
    // The rotation is cut towards zero to a quarter turn: 135 becomes 90, -45 becomes 0.
    return WrittenFrame{PageFrame(box.data(), static_cast<int>(rotate[0]) / 90 * 90, resolution[0], resolution[1]),
                        static_cast<long long>(position[0])};
}

// Resolves the named document against the XFDF file's folder: "/data/a.xfdf" with "doc.pdf" gives
// "/data/doc.pdf". An absolute path stays as it is, and a URL or an empty name gives "", which
// run() takes as no document named.
std::string besideOf(const std::string& input, const std::string& href)
{
    if (href.empty() || href.find("://") != std::string::npos || href[0] == '/')
        return href.empty() || href.find("://") != std::string::npos ? "" : href;
    const size_t slash = input.find_last_of('/');
    return slash == std::string::npos ? href : input.substr(0, slash + 1) + href;
}

} // namespace

int32_t XfdfImporter::run(const std::string& input, const std::string& document, const VellumPdfOptions& options,
                          char*& container, VellumPdfImportReport* reportOut)
{
    const std::unique_ptr<XmlElement> root = XmlTree::parse(readFile(input), input);
    if (root->name != "xfdf")
        throw PdfFailure::about(VELLUM_PDF_ERROR_DAMAGED, input, "not XFDF: its root element is <" + root->name + ">");
    std::map<int, WrittenFrame> written;
    std::string named;
    for (const auto& child : root->children) {
        if (child->name == XfdfExporter::pageElement) {
            const int page = XfdfMapping::numberOf(child->attribute("number"));
            // emplace keeps the first frame when two carry the same page number; of several f
            // elements the last one counts.
            if (const std::optional<WrittenFrame> frame = writtenFrame(*child); frame && page >= 0)
                written.emplace(page, *frame);
        } else if (child->name == "f") {
            named = besideOf(input, child->attribute("href"));
        }
    }
    std::unique_ptr<ExportTarget> target;
    auto openTarget = [&](const std::string& path) {
        if (!target)
            target = std::make_unique<ExportTarget>(path, options, false);
    };
    if (!document.empty())
        openTarget(document);
    ImportCollector collector;
    // The reader asks for keys that may be missing at any depth, which qpdf answers only
    // for objects a document owns.
    QPDF owner;
    owner.emptyPDF();
    owner.setSuppressWarnings(true);
    const XmlElement* annots = root->child("annots");
    for (size_t i = 0; annots && i < annots->children.size(); ++i) {
        const XmlElement& e = *annots->children[i];
        if (!XfdfMapping::known(e.name)) {
            collector.skipped();
            continue;
        }
        const int page = XfdfMapping::pageOf(e);
        // A negative page is turned away first, since as a size_t it would become a huge index.
        if (page < 0 || !collector.pageKept(static_cast<size_t>(page)))
            continue;
        std::optional<PageFrame> frame;
        // Stands for pages without a written frame and rises with the page number.
        long long position = 1000 + page;
        if (const auto at = written.find(page); at != written.end())
            position = at->second.position;
        // Once the named document is open it serves the annotations that follow too, even on pages
        // that have a written frame.
        if (!target && written.find(page) == written.end()) {
            if (named.empty())
                throw PdfFailure::about(VELLUM_PDF_ERROR_ARGUMENT, input,
                                        "says nothing of the size of page " + std::to_string(page + 1)
                                            + " and names no document; give the document it belongs to");
            openTarget(named);
        }
        if (target) {
            if (static_cast<size_t>(page) >= target->pageCount())
                throw PdfFailure::about(VELLUM_PDF_ERROR_ARGUMENT, input,
                                        "holds annotations for page " + std::to_string(page + 1) + ", but the document has "
                                            + std::to_string(target->pageCount()));
            frame = target->frame(static_cast<size_t>(page));
        } else {
            frame = written.at(page).frame;
        }
        bool cut = false;
        // Two numbers make a point, hence twice the point limit.
        QPDFObjectHandle built = XfdfMapping::toAnnotation(e, 2 * AnnotationRecord::maxPoints, &cut);
        QPDFObjectHandle annotation = owner.makeIndirectObject(QPDFObjectHandle::parse(&owner, built.unparse()));
        if (cut)
            collector.bounded();
        collector.add(static_cast<size_t>(page), position, annotation, *frame);
    }
    container = collector.finish(options.stampLibrary, input);
    if (reportOut)
        *reportOut = collector.report();
    return collector.report().imported;
}
