#pragma once
// Reading a text line by line with std::getline, letting a failed allocation through
// instead of ending the lines early as a plain string stream does.
#include <sstream>
#include <string>

class TextLines : public std::istringstream {
public:
    explicit TextLines(const std::string& text) : std::istringstream(text) { exceptions(std::ios::badbit); }
};
