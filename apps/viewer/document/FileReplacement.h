#pragma once
// A small file of the person's (the library's settings file) replaced whole or not at
// all: the new bytes go to a temporary file beside it, flushed to the disk, then renamed
// over it. Only a regular file or a missing one is replaced; a symbolic link keeps
// pointing at the file it names, which is the one replaced; the new file keeps the old
// one's permissions. Any failure leaves the old file as it was.
#include <string>
#include <string_view>

class FileReplacement {
public:
    // The folder is made as needed. False with the reason.
    static bool replace(const std::string& path, std::string_view bytes, std::string& error);
};
