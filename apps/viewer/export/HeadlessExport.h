#pragma once
// Without a display: the first page of a document with its annotations burnt in,
// written to a PNG, so that a machine without X still shows what the viewer would.
#include <string>

class HeadlessExport {
public:
    // 0 when the PNG was written (its path printed on standard output), 1 otherwise.
    static int run(const std::string& picture, const std::string& png, const std::string& stampLibrary);
};
