/*
 * Sends bytes to standard output, flushed so that a late write error still surfaces here, or to a
 * ReplacedFile that is committed only after the write.
 */
#include "OutputFile.h"

#include "CliFailure.h"
#include "ReplacedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

void OutputFile::write(const std::optional<std::string>& path, std::string_view bytes)
{
    if (!path || *path == "-") {
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
            throw CliFailure::about("standard output", std::strerror(errno));
        return;
    }
    ReplacedFile file(*path);
    file.write(bytes);
    file.commit();
}
