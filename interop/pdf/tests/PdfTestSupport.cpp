/*
 * Builds the inputs the bridge's tests feed to export and import, and reads the results back for
 * comparison. A temporary layer is drawn on through the C functions and saved page by page into a
 * container string. The file writers produce the documents that container is exported onto, byte
 * by byte or through libpng, libtiff and qpdf. Failures to make a scratch folder or a PNG throw,
 * while tool runs and PNG reads report failure in their return value. Layers all use one fixed
 * key, so only one should be alive at a time.
 */
#include "PdfTestSupport.h"

#include <vellum/host.h>

#include <png.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <zlib.h>
#include <tiffio.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace pdftest {

Scratch::Scratch()
{
    // mkdtemp replaces the six X's in place, so the pattern must be a writable string of its own.
    std::string pattern = (fs::temp_directory_path() / "vellum-pdf-test.XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("no scratch folder");
    path_ = pattern;
}

Scratch::~Scratch()
{
    // With the error_code overload a failed removal is dropped; the throwing one would end the
    // program from a destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

TestLayer::TestLayer() : window_(vellum_window_create(1, 1, 0)) { InitAnnotation(key(), window_, 0, nullptr, 0, ""); }

// The annotation layer was initialised on the window, so it goes first and the window after it.
TestLayer::~TestLayer()
{
    DestroyAnnotation(key());
    vellum_window_destroy(window_);
}

void TestLayer::saveTo(std::string& container, uint32_t page) const
{
    // The library reads the string it is given and hands back a new one.
    char* text = container.empty() ? nullptr : const_cast<char*>(container.c_str());
    // The text passed in is the container's own buffer and the pointer is then replaced, so the
    // container must not change until the call returns and the result is copied.
    StreamSaveAnnotation(key(), page, &text);
    const std::string saved = text ? text : "";
    vellum_free(text);
    container = saved;
}

// Draws 25 annotations, a number the tests assert: 7 rectangles, 7 ellipses, 2 lines and one each
// of nine other kinds. Adding or removing a call here means changing those counts.
void addEveryKind(int32_t key)
{
    // Single Latin-1 bytes, not UTF-8. A hex escape swallows every hex digit after it, so a letter
    // from a to f must not follow one directly.
    const char cafe[] = "Caf\xe9 \xe0 la cr\xe8me";
    int y = 10;
    for (int style = 0; style <= 6; ++style, y += 40)
        CreateRectangle(key, 10, y, 80, 30, style == 0 ? 3 : 1, style, 1, 100, 0x0000C0, 0xFFFFFF);
    y = 10;
    // Even patterns use fill mode 1 and odd ones mode 2. The loop's last ellipse is at y = 210,
    // which leaves y = 250 free for the one with pattern 100.
    for (int pattern = 0; pattern <= 5; ++pattern, y += 40)
        CreateEllipse(key, 110, y, 80, 30, 1, 0, pattern % 2 ? 2 : 1, pattern, 0x008000, 0x00FFFF);
    CreateEllipse(key, 110, 250, 80, 30, 2, 0, 2, 100, 0xC00000, 0xFFFFFF);
    CreateHilite(key, 210, 10, 100, 30, 0x00FFFF);
    CreateLine(key, 210, 60, 300, 90, 2, 0, 0x000080);
    CreateLine(key, 210, 100, 300, 100, 1, 2, 0x000080);
    CreatePointer(key, 210, 130, 300, 170, 3, 0, 0x800000);
    const int32_t xs[] = {320, 380, 400, 350}, ys[] = {10, 20, 60, 80};
    CreatePolyline(key, xs, ys, 4, 2, 0, 0x404040);
    const int32_t fx[] = {320, 325, 331, 340, 352, 360}, fy[] = {100, 104, 110, 111, 109, 120};
    CreateFreehand(key, fx, fy, 6, 3, 0, 0x0000FF);
    const int32_t px[] = {320, 400, 360}, py[] = {140, 150, 200};
    CreatePolygon(key, px, py, 3, 1, 3, 2, 4, 0xFF0000, 0x00FF00);
    CreateImage(key, 420, 10, 60, 40, 0xFFFFFF, "");
    CreateLabel(key, cafe, 420, 60, 120, 40, 0x8000FF, 0x8000FF, 0x000000, "Arial", 16);
    CreateNotes(key, "Premi\xe8re ligne\nseconde", 420, 110, 150, 80, 0x00FFFF, 0x00FFFF, 0x000000, "Times New Roman", 14);
    CreateStamp(key, 420, 220, "APPROVED");
}

std::string everyKindContainer()
{
    std::string container;
    TestLayer layer;
    addEveryKind(layer.key());
    // Page 1 is saved before page 0, so the container is also built out of page order. Clearing
    // the layer in between keeps page 0 to its single rectangle, giving 25 + 1 = 26 annotations in
    // all.
    layer.saveTo(container, 1);
    ClearAnnotation(layer.key());
    CreateRectangle(layer.key(), 5, 5, 50, 50, 2, 0, 2, 3, 0x00FF00, 0x0000FF);
    layer.saveTo(container, 0);
    return container;
}

// Call this straight after the import, since it asks for the last error. Text and reason are
// copied into strings before the container is freed, so the caller's pointer is dead afterwards; a
// null container becomes an empty string.
Import Import::of(int32_t result, char* container, const VellumPdfImportReport& report)
{
    Import out;
    out.result = result;
    const char* why = "";
    out.error = vellum_pdf_last_error(&why);
    out.reason = why;
    out.container = container ? container : "";
    out.report = report;
    vellum_free(container);
    return out;
}

// Draws ten annotations without text, picture or stamp.
void addGeometricKinds(int32_t key)
{
    CreateRectangle(key, 20, 20, 120, 70, 3, 0, 1, 100, 0x0000C0, 0xFFFFFF);
    CreateRectangle(key, 160, 20, 120, 70, 1, 0, 2, 100, 0x00A000, 0xFFFFFF);
    CreateEllipse(key, 300, 20, 130, 80, 2, 0, 1, 100, 0xA00000, 0xFFFFFF);
    CreateEllipse(key, 450, 20, 120, 80, 1, 0, 2, 4, 0x0000FF, 0xFFFF00);
    CreateHilite(key, 20, 130, 140, 40, 0x00FFFF);
    CreateLine(key, 180, 130, 330, 190, 2, 0, 0x800080);
    CreatePointer(key, 350, 130, 500, 200, 3, 0, 0x008080);
    const int32_t xs[] = {20, 90, 140, 200}, ys[] = {220, 250, 230, 300};
    CreatePolyline(key, xs, ys, 4, 2, 0, 0x404040);
    const int32_t fx[] = {230, 240, 255, 270, 290, 300}, fy[] = {230, 250, 262, 266, 259, 240};
    CreateFreehand(key, fx, fy, 6, 3, 0, 0x0000FF);
    const int32_t px[] = {350, 500, 420}, py[] = {230, 250, 370};
    CreatePolygon(key, px, py, 3, 1, 0, 2, 100, 0x00C0C0, 0xFFFFFF);
}

void writeAnnotatedPdf(const fs::path& path, const std::vector<std::string>& annotations, int rotate)
{
    QPDF q;
    q.emptyPDF();
    QPDFObjectHandle page = q.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Page /MediaBox [0 0 612 792] /Rotate " + std::to_string(rotate) + " /Resources << >> >>"));
    // The content is a blue square, 100 points a side, with its lower left corner at (72, 72).
    page.replaceKey("/Contents", q.newStream("0 0 1 rg 72 72 100 100 re f\n"));
    QPDFObjectHandle annots = QPDFObjectHandle::newArray();
    for (const std::string& a : annotations)
        annots.appendItem(q.makeIndirectObject(QPDFObjectHandle::parse(a)));
    // Set even when no annotations are given, so the page then has an empty array rather than no
    // key.
    page.replaceKey("/Annots", annots);
    QPDFPageDocumentHelper(q).addPage(QPDFPageObjectHelper(page), false);
    // A named string, because the writer keeps the pointer and a temporary would be gone before
    // write().
    const std::string name = path.string();
    QPDFWriter w(q, name.c_str());
    w.write();
}

void writeWhitePng(const fs::path& path, int width, int height, int dpi)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width), image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3, 255);
    // Twice the raw pixels plus 4096 bytes leaves room for headers and poorly packed data. The
    // size goes in as the capacity and comes back as the bytes used.
    std::vector<uint8_t> memory(pixels.size() * 2 + 4096);
    png_alloc_size_t size = memory.size();
    if (!png_image_write_to_memory(&image, memory.data(), &size, 0, pixels.data(), 0, nullptr))
        throw std::runtime_error("no PNG written");
    std::string bytes(reinterpret_cast<char*>(memory.data()), size);
    // A pHYs chunk after IHDR (which ends at byte 33): pixels per metre.
    const uint32_t ppm = static_cast<uint32_t>(dpi / 0.0254 + 0.5);
    // The chunk's checksum covers its type and data but not its length, so those two are assembled
    // first. At 100 dpi, 100 / 0.0254 rounds to 3937, written high byte first as 00 00 0F 61, once
    // for each axis.
    std::string chunk = "pHYs";
    for (int i = 0; i < 2; ++i)
        for (int shift = 24; shift >= 0; shift -= 8)
            chunk.push_back(static_cast<char>((ppm >> shift) & 255));
    // Unit 1 means the metre; 0 would leave the resolution without a unit.
    chunk.push_back(1);
    uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size())));
    // The length counts the data alone: 4 + 4 + 1 = 9. The explicit 4 is needed because the
    // literal starts with NUL bytes.
    std::string framed = std::string("\0\0\0\x09", 4) + chunk;
    for (int shift = 24; shift >= 0; shift -= 8)
        framed.push_back(static_cast<char>((crc >> shift) & 255));
    bytes.insert(33, framed);
    writeBytes(path, bytes);
}

void writeBilevelTiff(const fs::path& path, int width, int height, int dpi, int pages)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    // Rounds up to whole bytes: 600 pixels take 75 bytes, 601 take 76.
    const size_t stride = (static_cast<size_t>(width) + 7) / 8;
    std::vector<uint8_t> row(stride);
    for (int p = 0; p < pages; ++p) {
        // Tags belong to one directory, so each page sets them all again, before its first
        // scanline.
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, float(dpi));
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, float(dpi));
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tiff, TIFFTAG_PAGENUMBER, p, pages);
        for (int y = 0; y < height; ++y) {
            // Set bits are black here. The band term shifts with the page, so pages differ: at 400
            // rows, page 0 has bands at rows 0 to 39 and 280 to 319, page 1 at 240 to 279.
            for (size_t i = 0; i < stride; ++i)
                row[i] = (y % 50 < 2 || (y / 40 + p) % 7 == 0) && i % 9 < 4 ? 0xFF : 0x00; // some text-like marks
            TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0);
        }
        TIFFWriteDirectory(tiff);
    }
    TIFFClose(tiff);
}

std::string bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Standard error is merged into the output. Returns -1 when the pipe can't be opened, leaving the
// caller's string untouched, or when the shell didn't exit normally. The output is read to its end
// before pclose, so a long report can't block the tool.
int run(const std::string& command, std::string* out)
{
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    const int status = pclose(pipe);
    if (out)
        *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string quote(const fs::path& path)
{
    std::string quoted = "'";
    // A single quote can't be escaped inside single quotes, so each one closes the string, adds an
    // escaped quote and reopens it: it's becomes 'it'\''s'.
    for (char c : path.string())
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string qpdfCheck(const fs::path& pdf, const char* password)
{
    std::string out;
    const std::string opening = password ? "--password=" + quote(password) + " " : "";
    // qpdf exits with 0 only without errors and warnings, so a mere warning also returns the
    // report.
    return run("qpdf " + opening + "--check " + quote(pdf), &out) == 0 ? "" : out;
}

Rgb readPng(const fs::path& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Rgb rgb;
    // An unreadable file gives an empty picture, 0 by 0, instead of an exception.
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return rgb;
    // On a little-endian machine the bytes B, G, R, A read as 0xAARRGGBB; masking the alpha leaves
    // the layout that burn() also returns.
    image.format = PNG_FORMAT_BGRA;
    rgb.width = static_cast<int>(image.width), rgb.height = static_cast<int>(image.height);
    rgb.pixels.resize(static_cast<size_t>(rgb.width) * rgb.height);
    png_image_finish_read(&image, nullptr, rgb.pixels.data(), 0, nullptr);
    for (uint32_t& p : rgb.pixels)
        p &= 0xFFFFFF;
    return rgb;
}

Rgb burn(const std::string& container, uint32_t page, int width, int height)
{
    TestLayer layer;
    StreamLoadAnnotation(layer.key(), page, container.c_str());
    VellumBitmap* bitmap = vellum_bitmap_create(width, height, 32);
    HardDrawAnnotation(layer.key(), bitmap);
    Rgb rgb;
    int32_t w = 0, h = 0, stride = 0;
    const uint32_t* rows = vellum_bitmap_pixels(bitmap, &w, &h, &stride);
    rgb.width = w, rgb.height = h;
    // The stride is in bytes, hence the step through a byte pointer. Pixels are copied out before
    // the bitmap that owns them is destroyed.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            rgb.pixels.push_back(reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(rows) + y * stride)[x] & 0xFFFFFF);
    vellum_bitmap_destroy(bitmap);
    return rgb;
}

} // namespace pdftest
