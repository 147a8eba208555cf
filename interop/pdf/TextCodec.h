#pragma once
// The one place where annotation texts change encoding: records hold Windows-1252 bytes,
// PDF text strings PDFDocEncoding or UTF-16, the appearance's standard fonts
// WinAnsiEncoding, XFDF UTF-8. A later code page setting changes only this file.
#include <qpdf/QPDFObjectHandle.hh>

#include <string>

class TextCodec {
public:
    static std::string toUtf8(const std::string& recordText);
    // Characters that Windows-1252 lacks become '?'.
    static std::string fromUtf8(const std::string& utf8);
    // The bytes of a PDF text string (/Contents, /T) holding the record's text, as qpdf
    // makes a Unicode string: PDFDocEncoding when it holds the text, else UTF-16BE with its mark.
    static std::string pdfStringBytes(const std::string& recordText);
    // The record text of a PDF text string; "" for anything else.
    static std::string fromPdfString(QPDFObjectHandle string);
    // The bytes a WinAnsiEncoding font shows for the record's text: Windows-1252 already.
    static std::string winAnsi(const std::string& recordText) { return recordText; }
};
