#pragma once
// Reading, changing and writing one container file as one step: the container's lock is
// held from reading to replacing (ContainerLock), the file is read as the library reads
// containers (a regular file, bounded; CR dropped, 0x1A ends the data) and replaced whole
// in the library's form (CR LF line ends).
#include "ContainerLock.h"

#include <optional>
#include <string>
#include <string_view>

class ContainerChange {
public:
    // Takes the lock and reads the file; throws CliFailure when the file is there but is
    // no container the library could change (unreadable, not a regular file, too large,
    // shorter than a header, bytes that hold no text).
    explicit ContainerChange(const std::string& path);

    // The container in memory form; nullopt when there is no file yet.
    const std::optional<std::string>& container() const { return container_; }

    // Replaces the file by this container; throws CliFailure with the file as it was.
    void replace(std::string_view container) const;

    // Replaces whatever the file holds by this container, under the lock.
    static void replaceWhole(const std::string& path, std::string_view container);

private:
    std::string path_;
    ContainerLock lock_;
    std::optional<std::string> container_;
};
