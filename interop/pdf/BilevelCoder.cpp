/*
 * Codes the rows by writing them as a one-strip TIFF into memory, then opens that TIFF again and
 * takes the strip out raw, which leaves bare Group 4 data without the TIFF around it. A MemoryFile
 * holds the bytes and position for both passes, and the callbacks give libtiff file operations on
 * it. The writer has to be closed and the position reset before the reader opens.
 */
#include "BilevelCoder.h"

#include "PdfFailure.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>

namespace {

struct MemoryFile {
    std::string bytes;
    size_t position = 0;
};

tmsize_t readProc(thandle_t h, void* data, tmsize_t size)
{
    auto* f = static_cast<MemoryFile*>(h);
    // The inner min keeps the subtraction from wrapping when a seek went past the end: 10 bytes at
    // position 12 give 10 - 10 = 0 to read.
    const size_t n = std::min(static_cast<size_t>(size), f->bytes.size() - std::min(f->position, f->bytes.size()));
    std::memcpy(data, f->bytes.data() + f->position, n);
    f->position += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t writeProc(thandle_t h, void* data, tmsize_t size)
{
    auto* f = static_cast<MemoryFile*>(h);
    // Grows only when the write passes the end, so libtiff can seek back and overwrite its header
    // in place.
    if (f->position + static_cast<size_t>(size) > f->bytes.size())
        f->bytes.resize(f->position + static_cast<size_t>(size));
    std::memcpy(f->bytes.data() + f->position, data, static_cast<size_t>(size));
    f->position += static_cast<size_t>(size);
    return size;
}

toff_t seekProc(thandle_t h, toff_t offset, int whence)
{
    auto* f = static_cast<MemoryFile*>(h);
    const size_t base = whence == SEEK_CUR ? f->position : whence == SEEK_END ? f->bytes.size() : 0;
    f->position = base + static_cast<size_t>(offset);
    return f->position;
}

// Nothing to close: the MemoryFile belongs to g4 and must outlive TIFFClose, since it is read
// again afterwards.
int closeProc(thandle_t) { return 0; }
toff_t sizeProc(thandle_t h) { return static_cast<MemoryFile*>(h)->bytes.size(); }
// Zero tells libtiff that the file cannot be mapped, so it reads through readProc.
int mapProc(thandle_t, void**, toff_t*) { return 0; }
void unmapProc(thandle_t, void*, toff_t) {}

TIFF* open(MemoryFile& file, const char* mode)
{
    return TIFFClientOpen("memory", mode, &file, readProc, writeProc, seekProc, closeProc, sizeProc, mapProc, unmapProc);
}

} // namespace

std::string BilevelCoder::g4(const std::vector<uint8_t>& rows, int32_t width, int32_t height)
{
    MemoryFile file;
    // Rows are padded to whole bytes: a width of 10 gives 17 / 8 = 2 bytes.
    const size_t stride = (static_cast<size_t>(width) + 7) / 8;
    TIFF* out = open(file, "w");
    if (!out)
        throw PdfFailure(VELLUM_PDF_ERROR_LIBRARY, "the fax coder cannot start");
    TIFFSetField(out, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
    TIFFSetField(out, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height));
    TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(out, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    // All rows go into one strip, so strip 0 read back below is the whole picture.
    TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(height));
    bool written = true;
    for (int32_t y = 0; y < height && written; ++y)
        written = TIFFWriteScanline(out, const_cast<uint8_t*>(rows.data() + y * stride), static_cast<uint32_t>(y), 0) >= 0;
    // Closing flushes the strip and writes the directory, without which the TIFF could not be
    // opened for reading.
    TIFFClose(out);
    file.position = 0;
    TIFF* in = written ? open(file, "r") : nullptr;
    std::string coded;
    if (in) {
        const tmsize_t size = TIFFRawStripSize(in, 0);
        coded.resize(size > 0 ? static_cast<size_t>(size) : 0);
        // A short read is dropped whole, so that a truncated strip ends in the exception below.
        if (size <= 0 || TIFFReadRawStrip(in, 0, coded.data(), size) != size)
            coded.clear();
        TIFFClose(in);
    }
    if (coded.empty())
        throw PdfFailure(VELLUM_PDF_ERROR_LIBRARY, "the fax coder failed");
    return coded;
}
