#pragma once
// The folder where a burn's worker processes write the pages of its TIFFs, one piece a
// job, before they are joined into each TIFF. It sits beside the first TIFF written, named
// as that file's temporaries are (ReplacedFile), and this process holds a lock on it while
// it lives: one that a killed burn left is removed by the next writer of that file. On
// SIGINT, SIGTERM and SIGHUP the pieces go at once (PartialFiles); otherwise with this.
#include <cstddef>
#include <string>

class BurnPieces {
public:
    // Throws CliFailure naming `besideFile` when the folder cannot be made.
    BurnPieces(const std::string& besideFile, size_t jobs);
    ~BurnPieces();
    BurnPieces(const BurnPieces&) = delete;
    BurnPieces& operator=(const BurnPieces&) = delete;

    std::string pathOf(size_t job) const;

private:
    std::string folder_;
    size_t jobs_;
    int lock_ = -1;
};
