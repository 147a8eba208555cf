/*
 * Hands out qpdf scalars from small tables filled on first use, so that repeated names, colour
 * components and measures share one object. The tables live as long as this object and are changed
 * without locking.
 */
#include "SharedScalars.h"

#include "PdfObjects.h"
#include "TextCodec.h"

SharedScalars::SharedScalars(const std::string& date, const std::string& author)
    : date_(QPDFObjectHandle::newString(date)), author_(TextCodec::pdfString(author)),
      printable_(QPDFObjectHandle::newInteger(4))
{
}

QPDFObjectHandle SharedScalars::name(const char* name)
{
    const auto found = names_.find(std::string_view(name));
    if (found != names_.end())
        return found->second;
    return names_.emplace(name, QPDFObjectHandle::newName(name)).first->second;
}

// The lowest byte is red: 0xFF8000 gives 0, 128 / 255 and 1. The array is new on each call
// because, unlike its numbers, it can be changed by whoever holds it.
QPDFObjectHandle SharedScalars::color(uint32_t bgr)
{
    QPDFObjectHandle array = QPDFObjectHandle::newArray();
    for (const int shift : {0, 8, 16}) {
        const uint32_t byte = (bgr >> shift) & 255;
        if (!components_[byte].isInitialized())
            components_[byte] = PdfObjects::number(byte / 255.0);
        array.appendItem(components_[byte]);
    }
    return array;
}

QPDFObjectHandle SharedScalars::measure(double value)
{
    // A container of many pens would otherwise grow the table without bound.
    constexpr size_t maxMeasures = 256;
    if (const auto found = measures_.find(value); found != measures_.end())
        return found->second;
    // A full table still serves the values it holds; new ones are made unshared.
    if (measures_.size() >= maxMeasures)
        return PdfObjects::number(value);
    return measures_.emplace(value, PdfObjects::number(value)).first->second;
}
