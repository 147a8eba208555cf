#pragma once
// The unsaved annotations of an open document, kept beside its container as a container
// of their own (<container>.recovery: every page as it stands in the viewer) after each
// change, so that a viewer that did not end cleanly can offer them back. A clean save,
// a revert or discarding the changes removes it. One that does not read whole is never
// applied: it is put aside under a name of its own for the person to look at.
#include <cstdint>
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

    explicit RecoveryFile(const std::string& containerPath) : path_(containerPath + ".recovery") {}
    const std::string& path() const { return path_; }

    bool exists() const;
    // Reads and checks the file whole. It may take long (up to kMaxBytes): never call it
    // where the person waits for the window.
    Contents read() const;
    // Replaced as a whole (a temporary file renamed over it); false with the reason.
    bool write(const std::string& container, std::string& error) const;
    void remove() const;
    // Renames the file to a free name beside it (<path>.damaged, then .damaged-2 ...);
    // the new name, or "" with the reason in `error`.
    std::string putAside(std::string& error) const;

private:
    std::string path_;
};
