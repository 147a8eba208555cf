#pragma once
// A file's new content, written beside it and renamed over it: the name holds the old
// content or the whole new one, never a part (a kill, a full disk, no memory). Symbolic
// links are followed to the file they name, as the library does (the links stay); a name
// that holds anything but a regular file (a device, a FIFO, a folder) is refused, and so is
// a file that may not be written itself.
//
// The temporary is named as the library names its own (".vellum~", a digest of the file's
// name, a dot, six random characters), so that either removes what the other left. While
// it is written this process holds a lock on it: a temporary whose lock can be taken was
// left by a killed writer and is removed by the next writer of that file. SIGINT, SIGTERM
// and SIGHUP remove it at once (PartialFiles).
#include <string>
#include <string_view>

class ReplacedFile {
public:
    // Throws CliFailure naming the file.
    explicit ReplacedFile(const std::string& path);
    ~ReplacedFile(); // the temporary goes unless commit() renamed it
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    // For writers that open files by name (libtiff, libpng, GdkPixbuf): they write here.
    const std::string& temporaryPath() const { return temporaryPath_; }
    // The file that commit() replaces: the end of the chain of links.
    const std::string& target() const { return target_; }

    void write(std::string_view bytes);
    // Flushes the temporary to the disk and renames it over the file; throws CliFailure.
    void commit();

    // The end of a chain of symbolic links from `path` (which need not exist); throws
    // CliFailure for a link that cannot be read or a chain that does not end.
    static std::string resolve(const std::string& path);
    static std::string folderOf(const std::string& path);
    static std::string nameOf(const std::string& path);

    // Removes the temporaries of `name` in the folder that no live writer holds.
    static void removeStale(int folder, const std::string& name);
    // Whether a folder entry is a temporary of the file named `name`.
    static bool isTemporaryOf(std::string_view entry, std::string_view name);
    // A new temporary name for the file named `name`.
    static std::string temporaryNameFor(std::string_view name);

private:
    [[noreturn]] void fail(int error);

    std::string target_;
    std::string temporaryName_, temporaryPath_;
    int folder_ = -1, file_ = -1, slot_ = -1;
};
