/*
 * Opens a PDF through the poppler module to count and measure its pages, and leaves the drawing to
 * PdfPageRender's process. open() turns the path into a URI and keeps it with the password,
 * because the drawing process opens the document anew. readPage() measures the page, refuses one
 * past the bound, starts the drawing, runs the waiter if one is set and collects the result. The
 * resolution and the waiter are shared by all readers in the process.
 */
#include "PdfReader.h"

#include "PageNumbers.h"
#include "PopplerLibrary.h"
#include "Translation.h"

#include <cmath>
#include <cstring>
#include <fstream>

namespace {

PdfReader::Waiter& waiter() {
    static PdfReader::Waiter wait;
    return wait;
}

double& resolution() {
    static double dpi = PdfReader::kDefaultDpi;
    return dpi;
}

}  // namespace

bool PdfReader::looksLikePdf(const std::string& path) {
    // The header may follow some bytes of garbage, which readers accept within the first kilobyte.
    std::ifstream in(path, std::ios::binary);
    char start[1024] = {};
    in.read(start, sizeof start);
    // gcount() limits the search to the bytes really read, so a file shorter than 1024 bytes works
    // too and an unreadable one gives false.
    const std::string head(start, static_cast<size_t>(in.gcount()));
    return head.find("%PDF-") != std::string::npos;
}

void PdfReader::setDocumentResolution(double dpi) {
    // A value outside 18 to 2400, or a NaN, leaves the current resolution as it was.
    if (dpi >= 18 && dpi <= 2400) resolution() = dpi;
}

double PdfReader::documentResolution() { return resolution(); }

void PdfReader::setWaiter(Waiter wait) { waiter() = std::move(wait); }

std::unique_ptr<PdfReader> PdfReader::open(const std::string& path, std::string& error, const std::string* password) {
    g_autoptr(GError) failure = nullptr;
    // URIs name absolute paths only; a document named on the command line is often relative.
    g_autofree gchar* absolute = g_canonicalize_filename(path.c_str(), nullptr);
    g_autofree gchar* uri = g_filename_to_uri(absolute, nullptr, &failure);
    if (!uri) {
        error = failure ? failure->message : _("the file name cannot be used");
        return nullptr;
    }
    const PopplerLibrary* poppler = PopplerLibrary::get(error);
    if (!poppler) return nullptr;
    VellumPopplerDocument* document = nullptr;
    char reason[512] = {};
    // An empty password is passed as none. The null document decides below that opening failed;
    // the returned code only tells encryption from damage.
    const int32_t opened = poppler->open(uri, password && !password->empty() ? password->c_str() : nullptr, &document,
                                         reason, sizeof reason);
    if (!document) {
        const bool locked = opened == VELLUM_POPPLER_ENCRYPTED;
        if (locked && !password)
            error = _("the PDF document is encrypted: it opens only with its password, which the viewer does not ask for");
        else if (locked && password->empty())
            // TRANSLATORS: said by the command-line tool, whose option --password gives it.
            error = _("the PDF document is encrypted: it opens only with its password (--password)");
        else if (locked)
            error = _("the PDF document is encrypted and the password given does not open it");
        else
            error = reason[0] ? Translation::format(_("the PDF document is damaged or not a PDF document (%s)"), reason)
                              : std::string(_("the PDF document is damaged or not a PDF document"));
        return nullptr;
    }
    std::optional<std::string> kept;
    if (password && !password->empty()) kept = *password;
    // The reader owns the document from here, so the return for a document without pages closes it
    // too.
    std::unique_ptr<PdfReader> reader(new PdfReader(*poppler, document, uri, std::move(kept)));
    if (reader->pageCount() <= 0) {
        error = _("the PDF document has no pages");
        return nullptr;
    }
    return reader;
}

PdfReader::~PdfReader() { poppler_.close(document_); }

int PdfReader::pageCount() const { return poppler_.pageCount(document_); }

std::optional<std::pair<double, double>> PdfReader::pagePixels(int index) const {
    double points[2] = {0, 0};
    if (poppler_.pageSize(document_, index, &points[0], &points[1]) != VELLUM_POPPLER_OK) return std::nullopt;
    const double dpi = resolution();
    // A point is 1/72 inch: 612 x 792 points at 150 dpi make 1275 x 1650 pixels. Taking 1e-6 off
    // before rounding up keeps a floating-point excess such as 1275.0000000001 from becoming 1276.
    return std::make_pair(std::ceil(points[0] * dpi / 72 - 1e-6), std::ceil(points[1] * dpi / 72 - 1e-6));
}

std::optional<PageImage> PdfReader::readPage(int index, std::string& error) const {
    const auto pixels = pagePixels(index);
    if (!pixels) {
        error = Translation::format(_("the PDF document has no page %d"), PageNumbers::shown(index));
        return std::nullopt;
    }
    const double dpi = resolution();
    const auto [width, height] = *pixels;
    // The sides are compared as doubles first, because casting one too large for the integer type
    // is undefined. The negated form refuses a NaN as well.
    if (!(width >= 1 && height >= 1 && width <= PageImage::kMaxSide && height <= PageImage::kMaxSide) ||
        !PageImage::fits(static_cast<int64_t>(width), static_cast<int64_t>(height))) {
        error = Translation::format(_("page %1$d is too large to be shown at %2$d dpi"), PageNumbers::shown(index), int(dpi));
        return std::nullopt;
    }
    // Drawn aside: the window stays live, Cancel stops it, and poppler's memory is bounded.
    PdfPageRender render(uri_, index, static_cast<int32_t>(width), static_cast<int32_t>(height), dpi,
                         password_ ? &*password_ : nullptr);
    // The waiter is given only a drawing that started; otherwise finish() returns at once with the
    // reason kept by the constructor.
    if (waiter() && render.process()) waiter()(render);
    return render.finish(error);
}
