/*
 * Converts annotation texts between encodings through the host's converters and qpdf's.
 */
#include "TextCodec.h"

#include <vellum/host.h>

#include <qpdf/QUtil.hh>

#include <memory>

namespace {

// Takes ownership of the host's buffer, which is released with vellum_free even if the copy
// throws; null gives an empty string.
std::string taken(char* text)
{
    const std::unique_ptr<char, void (*)(void*)> owned(text, vellum_free);
    return text ? std::string(text) : std::string();
}

} // namespace

std::string TextCodec::toUtf8(const std::string& recordText) { return taken(vellum_text_to_utf8(recordText.c_str())); }

std::string TextCodec::fromUtf8(const std::string& utf8) { return taken(vellum_text_from_utf8(utf8.c_str())); }

std::string TextCodec::pdfStringBytes(const std::string& recordText)
{
    const std::string utf8 = toUtf8(recordText);
    std::string bytes;
    // The call returns false when a character does not fit PDFDocEncoding, and the bytes with '?'
    // in them are then replaced as a whole.
    if (!QUtil::utf8_to_pdf_doc(utf8, bytes, '?'))
        bytes = QUtil::utf8_to_utf16(utf8);
    return bytes;
}

std::string TextCodec::fromPdfString(QPDFObjectHandle string)
{
    return string.isString() ? fromUtf8(string.getUTF8Value()) : std::string();
}
