#pragma once
// The scalars that every annotation of an export writes alike: names, its date and author,
// its flags. Each is made once and placed in every annotation that writes it; a direct
// scalar never changes, and thousands of annotations would otherwise each make and free
// their own copies.
#include <qpdf/QPDFObjectHandle.hh>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class SharedScalars {
public:
    SharedScalars(const std::string& date, const std::string& author);

    QPDFObjectHandle name(const char* name); // "/Annot"
    QPDFObjectHandle date() const { return date_; }
    QPDFObjectHandle author() const { return author_; }
    QPDFObjectHandle printable() const { return printable_; } // the /F flags: print
    // A colour array [r g b] of its own, made of the shared component numbers.
    QPDFObjectHandle color(uint32_t bgr);
    // A number that recurs through an export: a pen width or reach in points.
    QPDFObjectHandle measure(double value);

private:
    std::map<std::string, QPDFObjectHandle, std::less<>> names_;
    QPDFObjectHandle date_, author_, printable_;
    std::array<QPDFObjectHandle, 256> components_; // byte / 255
    std::map<double, QPDFObjectHandle> measures_;   // at most maxMeasures
};
