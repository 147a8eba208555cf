#pragma once
// Pieces of a file's trailer that both ways of writing a PDF give.
#include <string>

class PdfTrailer {
public:
    // A new file identifier: 16 random bytes as a hexadecimal string.
    static std::string newId();
};
