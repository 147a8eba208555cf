#pragma once
// PDF tokens written as text, each appended to `out`, in exactly the form qpdf gives when
// it unparses what it read back: numbers as the bridge has always written them, strings
// literal or hexadecimal by qpdf's choice, names with qpdf's # escapes (and "#23" for a
// number sign, which qpdf leaves bare), arrays "[ a b ]".
// The digest of an annotation's standard keys is taken over this text when it is written
// and over qpdf's unparsing when it is read, so the two must agree byte for byte.
#include <string>
#include <string_view>

class PdfSyntax {
public:
    // An integer when `value` is one (below 10^9), else at most four decimals, no trailing
    // zeros; one decimal from 10^12 on.
    static void number(std::string& out, double value);
    static void numbers(std::string& out, const double* values, size_t count);
    // Any bytes, NUL and line ends included.
    static void string(std::string& out, std::string_view bytes);
    // `name` with its leading slash.
    static void name(std::string& out, std::string_view name);
    static void reference(std::string& out, int number, int generation = 0);
};
