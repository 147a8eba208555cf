// Exporting a 100-page 300-dpi bilevel TIFF (2550 x 3300, 50 annotations a page) to PDF
// through libvellum-pdf, against qpdf writing the same G4 pages without annotations; and
// importing the annotations of that PDF again, against qpdf reading it and every
// annotation's keys. Both in the same run. Counters:
//   ratio_vs_qpdf         export time / time of qpdf writing the 100 pages
//   import_ratio_vs_qpdf  import time / time of qpdf opening the PDF and walking the annotations
//   update_ratio_vs_qpdf  exporting the annotations again onto that PDF (an update after its
//                         bytes) / time of qpdf opening the PDF and writing it again
//   cores                 processors this run had
#include <vellum-pdf/pdf.h>
#include <vellum/annotation.h>
#include <vellum/host.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <tiffio.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int pages = 100;
// At 300 dots an inch this is 8.5 by 11 inches, or 612 by 792 points. qpdfWriteSeconds repeats
// both pairs as literals in its PDF dictionaries and content stream, so a new size has to be
// changed there too.
constexpr uint32_t width = 2550, height = 3300;
constexpr int annotationsPerPage = 50;

// A scanned letter: lines of black word boxes broken by white gaps, at one bit a pixel.
std::vector<uint8_t> letterPage(std::mt19937& random)
{
    // A row is rounded up to whole bytes: (2550 + 7) / 8 = 319 bytes, which leaves 2 padding bits
    // at the end of each row.
    const size_t stride = (width + 7) / 8;
    std::vector<uint8_t> bits(stride * height, 0);
    for (uint32_t top = 200; top + 50 < height - 200; top += 70)
        for (uint32_t left = 200; left < width - 400;) {
            // A word is 30 to 189 pixels wide. The loop stops at left = 2150, so the furthest
            // pixel is 2149 + 188 = 2337, inside the row without a bounds check.
            const uint32_t length = 30 + random() % 160;
            // Every other row is inked, and pixels where x ^ y is a multiple of 5 stay white. The
            // leftmost pixel is the highest bit of its byte: x = 10 sets 0x20 in byte 1, which
            // agrees with the FILLORDER_MSB2LSB tag written later.
            for (uint32_t y = top; y < top + 28; y += 2)
                for (uint32_t x = left; x < left + length; ++x)
                    if ((x ^ y) % 5)
                        bits[y * stride + x / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
            left += length + 25 + random() % 15;
        }
    return bits;
}

// A layer on a window nobody sees, for the creation functions.
struct Layer {
    // The Fixture constructor passes this key as a literal 3 to the creation and save calls, so
    // both must change together.
    static constexpr int32_t key = 3;
    // As a member, the window is created before the constructor body runs and destroyed after the
    // destructor body, so it outlives the layer attached to it.
    std::unique_ptr<VellumWindow, void (*)(VellumWindow*)> window{vellum_window_create(1, 1, 0), vellum_window_destroy};
    Layer() { InitAnnotation(key, window.get(), 0, nullptr, 0, ""); }
    ~Layer() { DestroyAnnotation(key); }
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;
};

double seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Takes a copy, so the caller's samples keep their order. Five samples give index 2, the middle
// one; an even count gives the upper of the two middle values. The vector must not be empty.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Owns a temporary folder holding the scan, its annotation container and every PDF written. The
// constructor prepares the inputs once, and each method then times one complete job and returns
// seconds, or -1 where a vellum call reports an unexpected annotation count. exportSeconds creates
// the PDF that the read, import, rewrite and update methods open, so it has to run before them.
struct Fixture {
    // The process id keeps simultaneous runs apart. The two paths below are built from this
    // member, so it must stay declared before them.
    fs::path folder = fs::temp_directory_path() / ("vellum-pdf-bench-" + std::to_string(::getpid()));
    std::string scan = (folder / "scan.tif").string();
    std::string exported = (folder / "scan.pdf").string();

    Fixture()
    {
        fs::create_directories(folder);
        ::setenv("VELLUM_SYSTEM_DIR", folder.c_str(), 1);
        // The fixed seed repeats the same pages and annotations in every run. One generator serves
        // both, so a change to what letterPage draws also moves the annotations.
        std::mt19937 random(11);
        const std::unique_ptr<TIFF, void (*)(TIFF*)> tif(TIFFOpen(scan.c_str(), "w"), TIFFClose);
        for (int p = 0; p < pages; ++p) {
            std::vector<uint8_t> bits = letterPage(random);
            TIFFSetField(tif.get(), TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
            TIFFSetField(tif.get(), TIFFTAG_IMAGEWIDTH, width);
            TIFFSetField(tif.get(), TIFFTAG_IMAGELENGTH, height);
            TIFFSetField(tif.get(), TIFFTAG_BITSPERSAMPLE, 1);
            TIFFSetField(tif.get(), TIFFTAG_SAMPLESPERPIXEL, 1);
            // A set bit means black, as letterPage writes it.
            TIFFSetField(tif.get(), TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
            TIFFSetField(tif.get(), TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
            TIFFSetField(tif.get(), TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
            // One strip holds the whole page. qpdfWriteSeconds depends on this, because it copies
            // only strip 0 of each page.
            TIFFSetField(tif.get(), TIFFTAG_ROWSPERSTRIP, height);
            TIFFSetField(tif.get(), TIFFTAG_XRESOLUTION, 300.0f);
            TIFFSetField(tif.get(), TIFFTAG_YRESOLUTION, 300.0f);
            TIFFSetField(tif.get(), TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
            TIFFWriteEncodedStrip(tif.get(), 0, bits.data(), static_cast<tmsize_t>(bits.size()));
            // Ends this page and starts an empty directory, which is why all the tags are set
            // again for each page.
            TIFFWriteDirectory(tif.get());
        }
        // Every kind a reviewer draws most: boxes, ellipses, highlights, lines, pointers,
        // strokes, polygons and a label.
        const Layer layer;
        const std::string container = scan + ".vlm";
        for (int p = 0; p < pages; ++p) {
            // Without this the layer would keep the earlier pages' annotations, and the total
            // would no longer be 50 a page.
            ClearAnnotation(3);
            for (int i = 0; i < annotationsPerPage; ++i) {
                const int32_t x = static_cast<int32_t>(100 + random() % 2000), y = static_cast<int32_t>(100 + random() % 2900);
                const int32_t xs[] = {x, x + 40, x + 90, x + 150, x + 210}, ys[] = {y, y + 30, y + 10, y + 60, y + 20};
                // 50 = 6 * 8 + 2, so cases 0 and 1 occur seven times a page and the others six
                // times.
                switch (i % 8) {
                case 0: CreateRectangle(3, x, y, 300, 150, 3, 0, 1, 100, 0x0000FF, 0xFFFFFF); break;
                case 1: CreateEllipse(3, x, y, 250, 120, 2, 0, 2, 3, 0xFF0000, 0xFFFFFF); break;
                case 2: CreateHilite(3, x, y, 600, 40, 0x00FFFF); break;
                case 3: CreateLine(3, x, y, x + 400, y + 80, 4, 0, 0); break;
                case 4: CreatePointer(3, x, y, x + 300, y + 200, 3, 0, 0x008000); break;
                case 5: CreateFreehand(3, xs, ys, 5, 3, 0, 0x800080); break;
                case 6: CreatePolygon(3, xs, ys, 5, 2, 0, 1, 100, 0x008080, 0xFFFFFF); break;
                case 7:
                    // Only i = 7 makes a label; 15, 23, 31, 39 and 47 make small rectangles, so a
                    // page has one label.
                    if (i == 7)
                        CreateLabel(3, "Checked", x, y, 300, 60, 0x8000FF, 0x8000FF, 0, "Arial", 40);
                    else
                        CreateRectangle(3, x, y, 200, 60, 1, 2, 1, 100, 0, 0xFFFFFF);
                    break;
                }
            }
            SaveAnnotation(3, static_cast<uint32_t>(p), container.c_str());
        }
    }
    ~Fixture()
    {
        // The error_code overload keeps a failed cleanup from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // What a user would write with qpdf alone: each page's G4 strip as a CCITT image on a
    // page of its size, no annotations.
    double qpdfWriteSeconds() const
    {
        const auto start = Clock::now();
        QPDF pdf;
        pdf.emptyPDF();
        const std::unique_ptr<TIFF, void (*)(TIFF*)> tif(TIFFOpen(scan.c_str(), "r"), TIFFClose);
        // Opening the file has already loaded the first directory, so the body runs before the
        // first advance; TIFFReadDirectory returns 0 after the last page.
        do {
            std::string strip(static_cast<size_t>(TIFFRawStripSize(tif.get(), 0)), '\0');
            // The raw read returns the G4 bytes still compressed, so this baseline spends no time
            // decoding or encoding the image.
            TIFFReadRawStrip(tif.get(), 0, strip.data(), static_cast<tmsize_t>(strip.size()));
            QPDFObjectHandle image = pdf.newStream();
            // A negative K selects G4. With BlackIs1 false, black pixels decode to 0, which
            // DeviceGray shows as black.
            image.replaceStreamData(strip, QPDFObjectHandle::newName("/CCITTFaxDecode"),
                                    QPDFObjectHandle::parse("<< /K -1 /Columns 2550 /Rows 3300 /BlackIs1 false >>"));
            QPDFObjectHandle dict = image.getDict();
            dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
            dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
            dict.replaceKey("/Width", QPDFObjectHandle::newInteger(width));
            dict.replaceKey("/Height", QPDFObjectHandle::newInteger(height));
            dict.replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceGray"));
            dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(1));
            QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] /Resources << /XObject << >> >> >>");
            page.getKey("/Resources").getKey("/XObject").replaceKey("/Im0", image);
            // An image fills a unit square, so the matrix scales it to the full 612 by 792 page.
            page.replaceKey("/Contents", pdf.newStream("q 612 0 0 792 0 0 cm /Im0 Do Q\n"));
            QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
        } while (TIFFReadDirectory(tif.get()));
        const std::string out = (folder / "plain.pdf").string();
        QPDFWriter writer(pdf, out.c_str());
        writer.write();
        return seconds(start);
    }

    // qpdf reading the exported PDF: every page, every annotation's keys.
    double qpdfReadSeconds(long long& seen) const
    {
        const auto start = Clock::now();
        QPDF pdf;
        pdf.processFile(exported.c_str());
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
            // A page without annotations yields a null object here, which fails isArray and skips
            // the loop.
            QPDFObjectHandle annots = page.getObjectHandle().getKey("/Annots");
            for (int i = 0; annots.isArray() && i < annots.getArrayNItems(); ++i) {
                QPDFObjectHandle a = annots.getArrayItem(i);
                // qpdf loads objects on demand; unparseResolved makes it fetch a value that is
                // only a reference. The sizes are summed so the work has a result.
                for (const std::string& key : a.getKeys())
                    seen += static_cast<long long>(a.getKey(key).unparseResolved().size());
            }
        }
        return seconds(start);
    }

    // What a user would do with qpdf alone to change the annotated PDF: open it, write it.
    double qpdfRewriteSeconds() const
    {
        const auto start = Clock::now();
        QPDF pdf;
        pdf.processFile(exported.c_str());
        const std::string out = (folder / "rewritten.pdf").string();
        QPDFWriter writer(pdf, out.c_str());
        writer.write();
        return seconds(start);
    }

    // Reads the exported PDF but writes to another file, so the input stays the same for the next
    // iteration. The result is -1 unless the export returns 100 * 50 = 5000.
    double updateSeconds() const
    {
        VellumPdfOptions options;
        vellum_pdf_default_options(&options);
        const auto start = Clock::now();
        const std::string container = scan + ".vlm", out = (folder / "updated.pdf").string();
        if (vellum_pdf_export_file(exported.c_str(), container.c_str(), out.c_str(), &options) != pages * annotationsPerPage)
            return -1;
        return seconds(start);
    }

    double exportSeconds() const
    {
        VellumPdfOptions options;
        vellum_pdf_default_options(&options);
        const auto start = Clock::now();
        const std::string container = scan + ".vlm";
        if (vellum_pdf_export_file(scan.c_str(), container.c_str(), exported.c_str(), &options) != pages * annotationsPerPage)
            return -1;
        return seconds(start);
    }

    double importSeconds() const
    {
        const auto start = Clock::now();
        char* container = nullptr;
        const int32_t n = vellum_pdf_import(exported.c_str(), nullptr, &container, nullptr);
        // The container buffer belongs to the caller, and releasing it counts towards the import
        // time.
        vellum_free(container);
        return n == pages * annotationsPerPage ? seconds(start) : -1;
    }
};

void BM_PdfExportAndImport100Pages(benchmark::State& state)
{
    // Built on the first call, before the timed loop, and kept until the program exits, so
    // repeated calls reuse the same scan and container.
    static const Fixture fixture;
    std::vector<double> written, plain, imported, read, updated, rewritten;
    long long seen = 0;
    for (auto _ : state) {
        // The export must come before the four steps after it, which all open its PDF. Running
        // every job in each iteration exposes both sides of a ratio to similar machine load.
        plain.push_back(fixture.qpdfWriteSeconds());
        written.push_back(fixture.exportSeconds());
        read.push_back(fixture.qpdfReadSeconds(seen));
        imported.push_back(fixture.importSeconds());
        rewritten.push_back(fixture.qpdfRewriteSeconds());
        updated.push_back(fixture.updateSeconds());
        // Returning here keeps a -1 out of the medians.
        if (written.back() < 0 || imported.back() < 0 || updated.back() < 0) {
            state.SkipWithError("the export, the import or the update failed");
            return;
        }
    }
    benchmark::DoNotOptimize(seen);
    // Above 1 means vellum took longer than qpdf; the other two ratios read the same way.
    state.counters["ratio_vs_qpdf"] = median(written) / median(plain);
    state.counters["import_ratio_vs_qpdf"] = median(imported) / median(read);
    state.counters["update_ratio_vs_qpdf"] = median(updated) / median(rewritten);
    state.counters["export_ms"] = median(written) * 1000;
    state.counters["cores"] = std::thread::hardware_concurrency();
}
// The count is fixed because each iteration runs six whole-document jobs; the medians then take
// the third of five sorted times.
BENCHMARK(BM_PdfExportAndImport100Pages)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
