#pragma once
// Small builders of the PDF objects the bridge writes.
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <cstdint>
#include <string>
#include <vector>

class PdfSection;

class PdfObjects {
public:
    static QPDFObjectHandle number(double value);
    static QPDFObjectHandle numbers(const std::vector<double>& values);
    // The bytes as /FlateDecode data: pictures are compressed where they are made, since
    // the writer leaves streams as they are given.
    static std::string deflated(const std::string& bytes);
    // The same at zlib's fastest level, for the many small burnt pictures of an export:
    // they are flat colour and text, which the fastest level packs nearly as well.
    static std::string quicklyDeflated(const std::vector<uint8_t>& bytes);
    // An RGB image (8 bits) written into `section`, with a soft mask when `alpha` is not
    // empty, quickly deflated; its object number.
    static int image(PdfSection& section, int32_t width, int32_t height, const std::vector<uint8_t>& rgb,
                     const std::vector<uint8_t>& alpha);
    // The numbers of an array (non-numbers give nothing); at most `limit`, `cut` set when more.
    static std::vector<double> numbersOf(QPDFObjectHandle array, size_t limit, bool* cut = nullptr);
};
