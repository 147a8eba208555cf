#pragma once
// Where a new file is written: a temporary beside it, renamed over the name once whole,
// never the input document itself (compared by device and inode, so another name or a
// link for the same file is refused too).
#include <functional>
#include <string>
#include <vector>

class OutputFile {
public:
    // Throws PdfFailure; `write` writes the whole file at the temporary path it is given.
    static void replace(const std::string& output, const std::vector<std::string>& inputs,
                        const std::function<void(const std::string&)>& write);
};
