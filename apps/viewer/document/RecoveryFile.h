#pragma once
// The unsaved annotations of an open document, kept beside its container as a container
// of their own (<container>.recovery: every page as it stands in the viewer) after each
// change, so that a viewer that did not end cleanly can offer them back. A clean save,
// a revert or discarding the changes removes it.
#include <optional>
#include <string>

class RecoveryFile {
public:
    explicit RecoveryFile(const std::string& containerPath) : path_(containerPath + ".recovery") {}
    const std::string& path() const { return path_; }

    bool exists() const;
    // The container held (nullopt when there is none or it cannot be read).
    std::optional<std::string> read() const;
    // Replaced as a whole (a temporary file renamed over it); false with the reason.
    bool write(const std::string& container, std::string& error) const;
    void remove() const;

private:
    std::string path_;
};
