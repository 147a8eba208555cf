/*
 * Makes numbers and arrays as qpdf objects, compresses bytes and writes images as text into a
 * PdfSection. Numbers take their form from PdfSyntax, so a value looks the same whether it goes
 * out through qpdf or as text.
 */
#include "PdfObjects.h"

#include "PdfSection.h"
#include "PdfSyntax.h"

#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>

#include <zlib.h>

#include <cmath>

// The text decides the type, not the value: 12.0 gives the integer 12, 0.5 a real, and 0.00001,
// which rounds to "0", an integer again.
QPDFObjectHandle PdfObjects::number(double value)
{
    std::string text;
    PdfSyntax::number(text, value);
    if (text.find('.') == std::string::npos)
        return QPDFObjectHandle::newInteger(std::stoll(text));
    return QPDFObjectHandle::newReal(text);
}

std::string PdfObjects::deflated(const std::string& bytes)
{
    Pl_Buffer buffer("deflated");
    Pl_Flate flate("deflate", &buffer, Pl_Flate::a_deflate);
    flate.write(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // Flushes what zlib still holds; the buffer can be taken only after this.
    flate.finish();
    const std::shared_ptr<Buffer> data = buffer.getBufferSharedPointer();
    return data ? std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()) : std::string();
}

std::string PdfObjects::quicklyDeflated(const std::vector<uint8_t>& bytes)
{
    // The worst case for this input. compress2 then replaces `size` with the length used, hence
    // the resize below; if it fails, the slower path does the work.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_SPEED)
        != Z_OK)
        return deflated(std::string(bytes.begin(), bytes.end()));
    out.resize(size);
    return out;
}

QPDFObjectHandle PdfObjects::numbers(const std::vector<double>& values)
{
    QPDFObjectHandle array = QPDFObjectHandle::newArray();
    for (double v : values)
        array.appendItem(number(v));
    return array;
}

int PdfObjects::image(PdfSection& section, int32_t width, int32_t height, const std::vector<uint8_t>& rgb,
                      const std::vector<uint8_t>& alpha)
{
    auto make = [&](const std::vector<uint8_t>& bytes, const char* space, int mask) {
        const int number = section.reserve();
        std::string entries = "/Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height "
                              + std::to_string(height) + " /ColorSpace " + space + " /BitsPerComponent 8 /Filter /FlateDecode";
        if (mask) {
            entries += " /SMask ";
            PdfSyntax::reference(entries, mask);
        }
        section.stream(number, entries, quicklyDeflated(bytes));
        return number;
    };
    // The mask is made first, as an argument of the outer call, so its number exists when the
    // image refers to it. With 7 as the next free number the mask becomes 7 and the image 8, with
    // "/SMask 7 0 R". Zero stands for no mask.
    return make(rgb, "/DeviceRGB", alpha.empty() ? 0 : make(alpha, "/DeviceGray", 0));
}

std::vector<double> PdfObjects::numbersOf(QPDFObjectHandle array, size_t limit, bool* cut)
{
    std::vector<double> values;
    if (!array.isArray())
        return values;
    const int n = array.getArrayNItems();
    for (int i = 0; i < n; ++i) {
        QPDFObjectHandle item = array.getArrayItem(i);
        if (!item.isNumber())
            continue;
        // Only numbers count towards the limit: with a limit of 2, [1 2 /X] leaves `cut` alone and
        // [1 2 3] sets it. It is not cleared here, so the caller has to initialise it.
        if (values.size() >= limit) {
            if (cut)
                *cut = true;
            break;
        }
        const double v = item.getNumericValue();
        values.push_back(std::isfinite(v) ? v : 0);
    }
    return values;
}
