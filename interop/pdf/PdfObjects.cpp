#include "PdfObjects.h"

#include "SharedScalars.h"

#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>

#include <zlib.h>

#include <cmath>
#include <cstdio>

QPDFObjectHandle PdfObjects::number(double value)
{
    if (std::fabs(value - std::round(value)) < 1e-9 && std::fabs(value) < 1e9)
        return QPDFObjectHandle::newInteger(static_cast<long long>(std::llround(value)));
    if (!(std::fabs(value) < 1e12))
        return QPDFObjectHandle::newReal(value, 4, true);
    // Four decimals without trailing zeros, as qpdf writes them, without going through printf:
    // a page of annotations has thousands.
    const long long tenThousandths = std::llround(value * 10000);
    unsigned long long magnitude = static_cast<unsigned long long>(tenThousandths < 0 ? -tenThousandths : tenThousandths);
    std::string text = tenThousandths < 0 ? "-" : "";
    text += std::to_string(magnitude / 10000);
    unsigned long long fraction = magnitude % 10000;
    if (fraction) {
        char digits[4];
        for (int i = 3; i >= 0; --i, fraction /= 10)
            digits[i] = static_cast<char>('0' + fraction % 10);
        size_t length = 4;
        while (digits[length - 1] == '0')
            --length;
        text.push_back('.');
        text.append(digits, length);
    }
    return QPDFObjectHandle::newReal(text);
}

std::string PdfObjects::deflated(const std::string& bytes)
{
    Pl_Buffer buffer("deflated");
    Pl_Flate flate("deflate", &buffer, Pl_Flate::a_deflate);
    flate.write(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    flate.finish();
    const std::shared_ptr<Buffer> data = buffer.getBufferSharedPointer();
    return data ? std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()) : std::string();
}

std::string PdfObjects::quicklyDeflated(const std::vector<uint8_t>& bytes)
{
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

QPDFObjectHandle PdfObjects::form(QPDF& pdf, const double rect[4], const std::string& content, QPDFObjectHandle resources,
                                  SharedScalars& shared)
{
    QPDFObjectHandle stream = pdf.newStream(content);
    QPDFObjectHandle dict = stream.getDict();
    dict.replaceKey("/Type", shared.name("/XObject"));
    dict.replaceKey("/Subtype", shared.name("/Form"));
    dict.replaceKey("/BBox", numbers({rect[0], rect[1], rect[2], rect[3]}));
    dict.replaceKey("/Resources", resources);
    return stream;
}

QPDFObjectHandle PdfObjects::image(QPDF& pdf, int32_t width, int32_t height, const std::vector<uint8_t>& rgb,
                                   const std::vector<uint8_t>& alpha)
{
    auto make = [&](const std::vector<uint8_t>& bytes, const char* space) {
        QPDFObjectHandle stream = pdf.newStream();
        stream.replaceStreamData(quicklyDeflated(bytes), QPDFObjectHandle::newName("/FlateDecode"),
                                 QPDFObjectHandle::newNull());
        QPDFObjectHandle dict = stream.getDict();
        dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
        dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
        dict.replaceKey("/Width", QPDFObjectHandle::newInteger(width));
        dict.replaceKey("/Height", QPDFObjectHandle::newInteger(height));
        dict.replaceKey("/ColorSpace", QPDFObjectHandle::newName(space));
        dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
        return stream;
    };
    QPDFObjectHandle image = make(rgb, "/DeviceRGB");
    if (!alpha.empty())
        image.getDict().replaceKey("/SMask", make(alpha, "/DeviceGray"));
    return image;
}

QPDFObjectHandle PdfObjects::privateRecord(const StoredRecord& record, const std::string& digest)
{
    QPDFObjectHandle dict = QPDFObjectHandle::newDictionary();
    dict.replaceKey("/Record", QPDFObjectHandle::newString("[" + record.tag + "]" + record.payload));
    dict.replaceKey("/Digest", QPDFObjectHandle::newString(digest));
    return dict;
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
