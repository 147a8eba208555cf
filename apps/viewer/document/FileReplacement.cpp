/*
 * Replaces a file in one step, through a temporary file in the same folder. The path is first
 * followed through its symbolic links, and the checks on the target come before anything is
 * created. The bytes are then written and flushed, and a rename puts them in place; until that
 * rename, readers see the old contents.
 */
#include "document/FileReplacement.h"

#include "document/FileDescriptor.h"
#include "Translation.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file that writing `path` reaches: the end of its chain of symbolic links; empty
// for a chain that does not end.
std::string linkTarget(std::string path) {
    // A link that leads back to itself uses up the 40 hops and yields an empty path, which
    // replace() reports as ELOOP.
    for (int hop = 0; hop < 40; ++hop) {
        g_autofree gchar* target = g_file_read_link(path.c_str(), nullptr);
        if (!target) return path;
        if (g_path_is_absolute(target)) {
            path = target;
        } else {
            // A relative target counts from the link's own folder: /a/link naming b/c leads to
            // /a/b/c.
            g_autofree gchar* folder = g_path_get_dirname(path.c_str());
            g_autofree gchar* joined = g_build_filename(folder, target, nullptr);
            path = joined;
        }
    }
    return {};
}

bool failed(std::string& error, int number) {
    error = std::strerror(number);
    return false;
}

}  // namespace

bool FileReplacement::replace(const std::string& path, std::string_view bytes, std::string& error) {
    const std::string target = linkTarget(path);
    if (target.empty()) return failed(error, ELOOP);
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (!exists && errno != ENOENT) return failed(error, errno);
    if (exists && !S_ISREG(info.st_mode)) {
        error = _("it is not a regular file");
        return false;
    }
    // A rename needs write permission on the folder only, so without this check a read-only file
    // would be replaced.
    if (exists && ::access(target.c_str(), W_OK) != 0) return failed(error, errno);
    g_autofree gchar* folder = g_path_get_dirname(target.c_str());
    g_autofree gchar* name = g_path_get_basename(target.c_str());
    if (g_mkdir_with_parents(folder, 0755) != 0) return failed(error, errno);
    std::string temporary = std::string(folder) + "/." + name + ".XXXXXX";
    bool written = false;
    {
        const FileDescriptor file(g_mkstemp_full(temporary.data(), O_WRONLY | O_CLOEXEC, 0644));
        if (file.get() < 0) return failed(error, errno);
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(file.get(), bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        // The temporary file was created as 0644 less the umask, so an existing file's mode is
        // copied onto it. The flush comes before the rename, so that the name does not reach
        // contents still missing from the disk.
        written = done == bytes.size() && (!exists || ::fchmod(file.get(), info.st_mode & 07777) == 0) &&
                  ::fsync(file.get()) == 0;
        if (!written) error = std::strerror(errno ? errno : EIO);
    }
    if (written && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = std::strerror(errno);
        written = false;
    }
    if (!written) ::unlink(temporary.c_str());
    return written;
}
