#include "TiffReader.h"

#include "PageNumbers.h"
#include "Translation.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace {

struct TiffCloser {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};
struct OptionsFreer {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

// A file open for reading with the last error libtiff reported on it. The report is kept
// per handle (never in the process-wide handlers) so that pages read on other threads do
// not mix their reasons, and warnings about private tags do not reach the terminal.
class TiffHandle {
public:
    explicit TiffHandle(const std::string& path) {
        std::unique_ptr<TIFFOpenOptions, OptionsFreer> options(TIFFOpenOptionsAlloc());
        if (!options) return;
        TIFFOpenOptionsSetErrorHandlerExtR(options.get(), record, &lastError_);
        TIFFOpenOptionsSetWarningHandlerExtR(options.get(), ignore, nullptr);
        tif_.reset(TIFFOpenExt(path.c_str(), "r", options.get()));
    }
    TiffHandle(const TiffHandle&) = delete;
    TiffHandle& operator=(const TiffHandle&) = delete;

    TIFF* get() const { return tif_.get(); }
    explicit operator bool() const { return tif_ != nullptr; }
    const std::string& lastError() const { return lastError_; }
    std::string reason(const std::string& otherwise) const { return lastError_.empty() ? otherwise : lastError_; }

private:
    static int record(TIFF*, void* message, const char* module, const char* format, va_list arguments) {
        char buffer[512];
        std::vsnprintf(buffer, sizeof buffer, format, arguments);
        *static_cast<std::string*>(message) = module ? std::string(module) + ": " + buffer : std::string(buffer);
        return 1;  // reported: the process-wide handler is not called
    }
    static int ignore(TIFF*, void*, const char*, const char*, va_list) { return 1; }

    std::string lastError_;  // before the handle, which reports into it until it is closed
    std::unique_ptr<TIFF, TiffCloser> tif_;
};

// Opens the file at page `index`; false with the reason.
bool openPage(TiffHandle& tif, int index, std::string& error) {
    if (!tif) {
        error = tif.reason(_("not a readable TIFF file"));
        return false;
    }
    if (index < 0 || !TIFFSetDirectory(tif.get(), static_cast<tdir_t>(index))) {
        error = Translation::format(_("the TIFF file has no page %d"), PageNumbers::shown(index));
        return false;
    }
    return true;
}

uint32_t compositeOnWhite(uint32_t abgr) {
    const uint32_t a = TIFFGetA(abgr);
    auto channel = [a](uint32_t c) { return (c * a + 255 * (255 - a) + 127) / 255; };
    return channel(TIFFGetR(abgr)) << 16 | channel(TIFFGetG(abgr)) << 8 | channel(TIFFGetB(abgr));
}

// Scans are mostly 1-bit pages in strips, top row first: what such a page needs to be
// decoded straight into its bits. Nothing for any other layout, which the general path reads.
struct BilevelLayout {
    uint32_t rowsPerStrip;
    uint32_t strips;
    bool minIsBlack;
};

std::optional<BilevelLayout> bilevelLayout(TIFF* tif, int32_t width) {
    uint16_t bits = 0, samples = 1, photometric = 0, orientation = ORIENTATION_TOPLEFT;
    uint32_t rowsPerStrip = 0;
    if (!TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &bits) || bits != 1 || TIFFIsTiled(tif)) return std::nullopt;
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric) || samples != 1 || orientation != ORIENTATION_TOPLEFT ||
        (photometric != PHOTOMETRIC_MINISWHITE && photometric != PHOTOMETRIC_MINISBLACK))
        return std::nullopt;
    if (TIFFScanlineSize(tif) != (width + 7) / 8 || rowsPerStrip == 0) return std::nullopt;
    return BilevelLayout{rowsPerStrip, TIFFNumberOfStrips(tif), photometric == PHOTOMETRIC_MINISBLACK};
}

// Decodes strips [first, end) straight into their rows of the page (1 as black). Rows
// that no strip holds stay white. False when a strip cannot be decoded.
bool decodeStrips(TIFF* tif, const BilevelLayout& layout, BilevelPage& page, uint32_t first, uint32_t end) {
    const int64_t rowBytes = static_cast<int64_t>(page.rowBytes());
    for (uint32_t s = first; s < end; ++s) {
        const int64_t top = int64_t{s} * layout.rowsPerStrip;
        if (top >= page.height()) break;
        const int64_t rows = std::min<int64_t>(layout.rowsPerStrip, page.height() - top);
        uint8_t* bits = page.row(static_cast<int32_t>(top));
        const tmsize_t got = TIFFReadEncodedStrip(tif, s, bits, static_cast<tmsize_t>(rows * rowBytes));
        if (got < 0) return false;
        if (layout.minIsBlack)
            for (tmsize_t i = 0; i < got; ++i) bits[i] = static_cast<uint8_t>(~bits[i]);
    }
    return true;
}

// How many threads decode the strips: one unless the page is big and has many strips
// (opening the file again costs a little), then up to four.
int decodersFor(const BilevelLayout& layout, const BilevelPage& page, int asked) {
    if (asked > 0) return static_cast<int>(std::clamp<uint32_t>(static_cast<uint32_t>(asked), 1, std::max(layout.strips, 1u)));
    if (page.byteCount() < (size_t{1} << 20) || layout.strips < 8) return 1;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<int>(std::min({4u, cores, layout.strips / 4}));
}

// Strips are coded apart from each other: ranges of them decode on threads of their own,
// each through its own handle, into rows no other thread writes. Ranges that no thread
// could be started for are decoded here.
bool decodeAllStrips(const std::string& path, int index, TIFF* tif, const BilevelLayout& layout, BilevelPage& page,
                     int decoders) {
    auto bound = [&](int range) { return static_cast<uint32_t>(uint64_t{layout.strips} * static_cast<uint64_t>(range) / static_cast<uint64_t>(decoders)); };
    std::vector<char> decoded(static_cast<size_t>(decoders), 0);
    int started = 1;
    {
        std::vector<std::jthread> workers;
        try {
            for (; started < decoders; ++started)
                workers.emplace_back([&, range = started] {
                    TiffHandle own(path);
                    std::string ignored;
                    decoded[static_cast<size_t>(range)] =
                        openPage(own, index, ignored) && decodeStrips(own.get(), layout, page, bound(range), bound(range + 1));
                });
        } catch (const std::system_error&) {
            // no more threads: the rest is decoded here
        }
        decoded[0] = decodeStrips(tif, layout, page, bound(0), bound(1));
        for (int range = started; range < decoders; ++range)
            decoded[static_cast<size_t>(range)] = decodeStrips(tif, layout, page, bound(range), bound(range + 1));
    }  // the workers are joined here
    return std::all_of(decoded.begin(), decoded.end(), [](char ok) { return ok != 0; });
}

std::optional<PageImage> decodeGeneral(const TiffHandle& tif, int index, int32_t width, int32_t height, std::string& error,
                                       PageImage reuse) {
    PageImage page = reuse.width() == width && reuse.height() == height
                         ? std::move(reuse)
                         : PageImage(width, height, PageImage::Fill::None);
    reuse = PageImage();
    if (page.empty()) {
        error = Translation::format(_("page %d does not fit into memory"), PageNumbers::shown(index));
        return std::nullopt;
    }
    // TIFFReadRGBAImageOriented decodes every photometric (bilevel, grey, palette, RGB,
    // CMYK, YCbCr) into packed ABGR; decode straight into the page's buffer.
    uint32_t* raster = page.data();
    if (!TIFFReadRGBAImageOriented(tif.get(), static_cast<uint32_t>(width), static_cast<uint32_t>(height), raster,
                                   ORIENTATION_TOPLEFT, 0)) {
        error = tif.reason(Translation::format(_("page %d cannot be decoded"), PageNumbers::shown(index)));
        return std::nullopt;
    }
    for (size_t i = 0, pixels = page.pixelCount(); i < pixels; ++i) raster[i] = compositeOnWhite(raster[i]);
    return page;
}

// The page's size, checked against what the viewer can hold; false with the reason.
bool pageSize(TIFF* tif, int index, int32_t& width, int32_t& height, std::string& error) {
    uint32_t w = 0, h = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    if (w == 0 || h == 0) {
        error = Translation::format(_("page %1$d has an unusable size (%2$u by %3$u)"), PageNumbers::shown(index), unsigned(w), unsigned(h));
        return false;
    }
    if (!PageImage::fits(w, h)) {
        error = Translation::format(_("page %1$d: %2$s"), PageNumbers::shown(index), PageImage::sizeRefusal(w, h).c_str());
        return false;
    }
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return true;
}

// Pixels per inch as the file gives them (0 where it does not say).
template <typename Page>
void takeResolution(TIFF* tif, Page& page) {
    float dpiX = 0, dpiY = 0;
    uint16_t unit = RESUNIT_INCH;
    TIFFGetField(tif, TIFFTAG_XRESOLUTION, &dpiX);
    TIFFGetField(tif, TIFFTAG_YRESOLUTION, &dpiY);
    TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    const double perInch = unit == RESUNIT_CENTIMETER ? 2.54 : unit == RESUNIT_INCH ? 1.0 : 0.0;
    page.setResolution(dpiX * perInch, dpiY * perInch);
}

}  // namespace

bool TiffReader::looksLikeTiff(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    if (!in.read(magic, 4)) return false;
    return (magic[0] == 'I' && magic[1] == 'I' && magic[2] == 42 && magic[3] == 0) ||
           (magic[0] == 'M' && magic[1] == 'M' && magic[2] == 0 && magic[3] == 42) ||
           (magic[0] == 'I' && magic[1] == 'I' && magic[2] == 43 && magic[3] == 0) ||  // BigTIFF
           (magic[0] == 'M' && magic[1] == 'M' && magic[2] == 0 && magic[3] == 43);
}

std::optional<int> TiffReader::pageCount(const std::string& path, std::string& error) {
    TiffHandle tif(path);
    if (!tif) {
        error = tif.reason(_("not a readable TIFF file"));
        return std::nullopt;
    }
    const int count = TIFFNumberOfDirectories(tif.get());
    if (count <= 0) {
        error = _("the TIFF file holds no page");
        return std::nullopt;
    }
    return count;
}

std::optional<DocumentPage> TiffReader::read(const std::string& path, int index, std::string& error,
                                             TiffReadOptions options) {
    TiffHandle tif(path);
    int32_t width = 0, height = 0;
    if (!openPage(tif, index, error) || !pageSize(tif.get(), index, width, height, error)) return std::nullopt;
    if (const auto layout = bilevelLayout(tif.get(), width)) {
        BilevelPage page(width, height);
        if (page.empty()) {
            error = Translation::format(_("page %d does not fit into memory"), PageNumbers::shown(index));
            return std::nullopt;
        }
        if (decodeAllStrips(path, index, tif.get(), *layout, page, decodersFor(*layout, page, options.decoders))) {
            takeResolution(tif.get(), page);
            return DocumentPage(std::move(page));
        }
        // A strip that cannot be decoded: the general path reads what it can or says why.
    }
    if (options.bilevelOnly) {
        error = tif.reason(Translation::format(_("page %d is not a black and white page"), PageNumbers::shown(index)));
        return std::nullopt;
    }
    std::optional<PageImage> page = decodeGeneral(tif, index, width, height, error, std::move(options.reuse));
    if (!page) return std::nullopt;
    takeResolution(tif.get(), *page);
    return DocumentPage(std::move(*page));
}

std::optional<PageImage> TiffReader::readPage(const std::string& path, int index, std::string& error) {
    std::optional<DocumentPage> page = read(path, index, error);
    if (!page) return std::nullopt;
    if (!page->bilevel()) return page->releaseImage();
    PageImage image = page->bilevel()->toImage();
    if (image.empty()) {
        error = Translation::format(_("page %d does not fit into memory"), PageNumbers::shown(index));
        return std::nullopt;
    }
    return image;
}

std::optional<PageImage> TiffReader::readPageGeneral(const std::string& path, int index, std::string& error) {
    TiffHandle tif(path);
    int32_t width = 0, height = 0;
    if (!openPage(tif, index, error) || !pageSize(tif.get(), index, width, height, error)) return std::nullopt;
    std::optional<PageImage> page = decodeGeneral(tif, index, width, height, error, PageImage());
    if (page) takeResolution(tif.get(), *page);
    return page;
}
