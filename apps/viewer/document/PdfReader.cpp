/*
 * Opens PDF documents with poppler and draws their pages into 32-bit images. A caller can test a
 * file's first bytes, then open it, which yields a reader holding at least one page, and then read
 * pages by index from 0. Page sizes come in points and are turned into pixels with one resolution
 * shared by all readers, looked up at each page read. Changing it therefore affects later reads,
 * also from readers already open, but not images already made.
 */
#include "document/PdfReader.h"

#include "Translation.h"

#include <poppler.h>

#include <cmath>
#include <cstring>
#include <fstream>

namespace {

double& resolution() {
    static double dpi = PdfReader::kDefaultDpi;
    return dpi;
}

}  // namespace

bool PdfReader::looksLikePdf(const std::string& path) {
    // The header may follow some bytes of garbage, which readers accept within the first kilobyte.
    std::ifstream in(path, std::ios::binary);
    // The string is built from the number of bytes read, so zero bytes before the header do not
    // end the search and a short file is searched only as far as it goes. A file that cannot be
    // opened gives an empty string, hence false.
    char start[1024] = {};
    in.read(start, sizeof start);
    const std::string head(start, static_cast<size_t>(in.gcount()));
    return head.find("%PDF-") != std::string::npos;
}

void PdfReader::setDocumentResolution(double dpi) {
    // A value outside 18 to 2400, or not a number, is ignored and the earlier resolution stays.
    if (dpi >= 18 && dpi <= 2400) resolution() = dpi;
}

double PdfReader::documentResolution() { return resolution(); }

std::unique_ptr<PdfReader> PdfReader::open(const std::string& path, std::string& error) {
    g_autoptr(GError) failure = nullptr;
    // URIs name absolute paths only; a document named on the command line is often relative.
    g_autofree gchar* absolute = g_canonicalize_filename(path.c_str(), nullptr);
    g_autofree gchar* uri = g_filename_to_uri(absolute, nullptr, &failure);
    if (!uri) {
        error = failure ? failure->message : _("the file name cannot be used");
        return nullptr;
    }
    PopplerDocument* document = poppler_document_new_from_file(uri, nullptr, &failure);
    if (!document) {
        if (failure && failure->domain == POPPLER_ERROR && failure->code == POPPLER_ERROR_ENCRYPTED)
            error = _("the PDF document is encrypted: it opens only with its password, which the viewer does not ask for");
        else
            error = failure && failure->message
                        ? Translation::format(_("the PDF document is damaged or not a PDF document (%s)"), failure->message)
                        : std::string(_("the PDF document is damaged or not a PDF document"));
        return nullptr;
    }
    // From here the reader holds the document's reference, and its destructor releases it on the
    // early return below too.
    std::unique_ptr<PdfReader> reader(new PdfReader(document));
    if (reader->pageCount() <= 0) {
        error = _("the PDF document has no pages");
        return nullptr;
    }
    return reader;
}

PdfReader::~PdfReader() { g_object_unref(document_); }

int PdfReader::pageCount() const { return poppler_document_get_n_pages(document_); }

std::optional<PageImage> PdfReader::readPage(int index, std::string& error) const {
    struct Unref {
        void operator()(PopplerPage* page) const { g_object_unref(page); }
    };
    // An index out of range never reaches poppler: it gives a null page, handled like a page that
    // poppler cannot supply.
    const std::unique_ptr<PopplerPage, Unref> owned(index >= 0 && index < pageCount() ? poppler_document_get_page(document_, index)
                                                                                      : nullptr);
    PopplerPage* page = owned.get();
    if (!page) {
        error = Translation::format(_("the PDF document has no page %d"), index + 1);
        return std::nullopt;
    }
    double points[2] = {0, 0};
    poppler_page_get_size(page, &points[0], &points[1]);
    const double dpi = resolution();
    // There are 72 points to an inch, and a part of a pixel counts as a whole one: 595 points at
    // 150 dpi are 1239.58, so 1240 pixels. The small subtraction keeps a rounding error just above
    // a whole number, such as 1275 for 612 points, from adding an empty column.
    const double width = std::ceil(points[0] * dpi / 72 - 1e-6), height = std::ceil(points[1] * dpi / 72 - 1e-6);
    // The test is made on doubles, before the casts, since casting a value too large for the
    // integer type is undefined. Written as a negation, it also turns away sizes that are not
    // numbers.
    if (!(width >= 1 && height >= 1 && width <= PageImage::kMaxSide && height <= PageImage::kMaxSide) ||
        !PageImage::fits(static_cast<int64_t>(width), static_cast<int64_t>(height))) {
        error = Translation::format(_("page %1$d is too large to be shown at %2$d dpi"), index + 1, int(dpi));
        return std::nullopt;
    }
    PageImage image(static_cast<int32_t>(width), static_cast<int32_t>(height));
    if (image.empty()) {
        error = Translation::format(_("page %d does not fit into memory"), index + 1);
        return std::nullopt;
    }
    {
        // Page rows are cairo's RGB24 with a stride of width * 4; the page starts white.
        const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
            cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.data()), CAIRO_FORMAT_RGB24,
                                                image.width(), image.height(), image.strideBytes()),
            cairo_surface_destroy);
        // The context is declared after the surface and so is destroyed before it. Both draw
        // straight into the image's own memory and are gone at the end of this block, before the
        // pixels are changed below.
        const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
        // Poppler draws in points; at 144 dpi the scale is 2, so one point covers two pixels.
        cairo_scale(cr.get(), dpi / 72, dpi / 72);
        poppler_page_render(page, cr.get());
        cairo_surface_flush(surface.get());
        // A cairo context keeps its first error, so this one check also covers its creation and
        // the scaling.
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
            error = Translation::format(_("page %1$d cannot be drawn: %2$s"), index + 1, cairo_status_to_string(cairo_status(cr.get())));
            return std::nullopt;
        }
    }
    // RGB24 leaves the unused top byte undefined: the page's pixels keep it 0.
    for (size_t i = 0; i < image.pixelCount(); ++i) image.data()[i] &= 0x00FFFFFF;
    image.setResolution(dpi, dpi);
    return image;
}
