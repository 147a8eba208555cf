#pragma once
// A string stream for the texts the tool writes out: a plain one swallows a failed
// allocation and hands back a cut-off text, which would then be written as if whole; this
// one lets the std::bad_alloc through.
#include <sstream>

class TextStream : public std::ostringstream {
public:
    TextStream() { exceptions(std::ios::badbit); }
};
