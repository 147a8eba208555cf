/*
 * Makes the locked folder that holds one piece for each job, and removes it with its pieces at the
 * end. The constructor clears what earlier runs left, then tries new names until it holds a lock
 * on a folder that still exists. The destructor undoes this in reverse and releases the lock last.
 */
#include "BurnPieces.h"

#include "CliFailure.h"
#include "FileDescriptor.h"
#include "PartialFiles.h"
#include "ReplacedFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

BurnPieces::BurnPieces(const std::string& besideFile, size_t jobs) : jobs_(jobs)
{
    const std::string target = ReplacedFile::resolve(besideFile);
    const std::string folder = ReplacedFile::folderOf(target), name = ReplacedFile::nameOf(target);
    const FileDescriptor parent(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent.get() < 0)
        throw CliFailure::about(besideFile, std::strerror(errno));
    ReplacedFile::removeStale(parent.get(), name);
    PartialFiles::install();
    for (int attempt = 0; attempt < 64 && lock_ < 0; ++attempt) {
        const std::string made = ReplacedFile::temporaryNameFor(name);
        if (::mkdirat(parent.get(), made.c_str(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            throw CliFailure::about(besideFile, std::strerror(errno));
        }
        folder_ = folder + "/" + made;
        // Remembered before it is opened, so that a signal arriving from here on still removes it.
        PartialFiles::rememberPieces(folder_, jobs_);
        lock_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (lock_ < 0)
            continue;
        ::flock(lock_, LOCK_EX);
        // Another writer's removeStale may have taken it between making and locking.
        struct stat made_ {};
        // A link count of 0 means the folder was removed: the lock would be on something no path
        // reaches, so another name is tried.
        if (::fstat(lock_, &made_) == 0 && made_.st_nlink == 0) {
            ::close(lock_);
            lock_ = -1;
        }
    }
    if (lock_ < 0)
        throw CliFailure::about(besideFile, "no folder for the pages of the workers could be made");
}

BurnPieces::~BurnPieces()
{
    // rmdir takes only an empty folder, so the pieces go first. Jobs that wrote no piece just make
    // unlink fail, which is ignored.
    for (size_t job = 0; job < jobs_; ++job)
        ::unlink(pathOf(job).c_str());
    ::rmdir(folder_.c_str());
    // Forgotten only after the removal, so a signal during it still finds the pieces.
    PartialFiles::forgetPieces();
    ::close(lock_);
}

std::string BurnPieces::pathOf(size_t job) const { return folder_ + "/" + std::to_string(job) + ".tif"; }
