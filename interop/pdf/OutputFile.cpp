/*
 * Puts a finished file in place of the output in one step, with the content supplied by the
 * caller's callback. A failure before the rename leaves an output that already exists as it was,
 * and the temporary is removed.
 */
#include "OutputFile.h"

#include "PdfFailure.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

void OutputFile::replace(const std::string& output, const std::vector<std::string>& inputs,
                         const std::function<void(const std::string&)>& write)
{
    if (output.empty())
        throw PdfFailure(VELLUM_PDF_ERROR_ARGUMENT, "no output file named");
    struct stat target {};
    // An output that does not exist yet cannot be one of the inputs.
    if (stat(output.c_str(), &target) == 0)
        for (const std::string& input : inputs) {
            struct stat source {};
            if (!input.empty() && stat(input.c_str(), &source) == 0 && source.st_dev == target.st_dev
                && source.st_ino == target.st_ino)
                throw PdfFailure::about(VELLUM_PDF_ERROR_ARGUMENT, output, "is the input file; it is never written over");
        }
    std::string temporary = output + ".vellum~XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        throw PdfFailure::about(VELLUM_PDF_ERROR_FILE, output, std::string("cannot be written: ") + std::strerror(errno));
    // Only the reserved name is needed, as the callback opens the path itself.
    close(fd);
    try {
        write(temporary);
    } catch (...) {
        unlink(temporary.c_str());
        throw;
    }
    // mkstemp makes the file 0600. The umask can only be read by setting it, so it is put back at
    // once; a umask of 027 gives 0640.
    chmod(temporary.c_str(), 0644 & ~[] { const mode_t m = umask(0); umask(m); return m; }());
    if (std::rename(temporary.c_str(), output.c_str()) != 0) {
        // Kept because unlink may change errno.
        const int error = errno;
        unlink(temporary.c_str());
        throw PdfFailure::about(VELLUM_PDF_ERROR_FILE, output, std::string("cannot be written: ") + std::strerror(error));
    }
}
