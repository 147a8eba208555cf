#pragma once
// The unsaved annotations of an open document, kept beside its container as a container
// of their own (every page as it stands in the viewer) after each change, so that a viewer
// that did not end cleanly can offer them back. A clean save, a revert or discarding the
// changes removes it. One that does not read whole is never applied: it is put aside under
// a name of its own for the person to look at.
//
// Each viewer keeps a file of its own (<container>.recovery-<process id>), locked (flock)
// for as long as it runs: two viewers on one document never write over each other's
// unsaved work, and only a file whose viewer has gone (its lock released with the process)
// is offered back, by the next viewer that opens the document.
#include "document/FileDescriptor.h"

#include <cstdint>
#include <optional>
#include <string>

class RecoveryFile {
public:
    // Far beyond any container the library writes (it refuses longer ones): a larger file
    // is refused by its size, before anything of it is read.
    static constexpr uint64_t kMaxBytes = uint64_t{256} << 20;

    struct Contents {
        enum class State { Missing, Sound, Damaged };
        State state = State::Missing;
        std::string container;  // Sound: the container, in its in-memory form
        std::string problem;    // Damaged: why it cannot be applied
    };

    // This viewer's own file for the container, at a name no file beside it has yet.
    static RecoveryFile own(const std::string& containerPath);
    // A file of the container's that no live viewer holds (the first by name), locked
    // from now on so that no other viewer offers it too; nullopt when there is none.
    // Files put aside and half-written temporaries are not recovery files.
    static std::optional<RecoveryFile> ownerless(const std::string& containerPath);

    const std::string& path() const { return path_; }

    bool exists() const;
    // Reads and checks the file whole. It may take long (up to kMaxBytes): never call it
    // where the person waits for the window.
    Contents read() const { return read(path_); }
    // The same of the file at `path`, for a reader on a thread of its own.
    static Contents read(const std::string& path);
    // Replaced as a whole (a temporary file renamed over it) and locked from then on;
    // false with the reason.
    bool write(const std::string& container, std::string& error);
    void remove();
    // Renames the file to a free name beside it (<path>.damaged, then .damaged-2 ...);
    // the new name, or "" with the reason in `error`.
    std::string putAside(std::string& error);

private:
    RecoveryFile(std::string path, FileDescriptor lock) : path_(std::move(path)), lock_(std::move(lock)) {}

    std::string path_;
    FileDescriptor lock_;  // the open file whose lock says this viewer holds it
};
