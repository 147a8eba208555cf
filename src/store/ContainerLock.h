#pragma once

#include <chrono>
#include <string>

namespace vellum {

// The advisory lock that every writer of a container file holds across reading, changing
// and replacing it, so that two processes saving into one container (two viewers on one
// document) never lose each other's pages.
//
// The lock is flock on the folder of the file (the end of its chain of links): it exists
// whether or not the file does, survives the rename that replaces the file, and leaves no
// lock file in the person's folder. Writers of other files in the folder wait for each
// other too, for the few milliseconds a save takes.
//
// Waits up to five seconds for another holder. Where the folder cannot be opened or the
// file system offers no locks, the writer goes on unlocked, as before locks existed.
class ContainerLock {
public:
    explicit ContainerLock(const std::string& path);
    ~ContainerLock();
    ContainerLock(const ContainerLock&) = delete;
    ContainerLock& operator=(const ContainerLock&) = delete;

    // False when another process held the lock for the whole wait: nothing may be written.
    bool held() const { return held_; }

    // Test seam: the wait before giving up.
    static void setWaitForTesting(std::chrono::milliseconds wait);

private:
    int folder_ = -1;
    bool held_ = true;
};

} // namespace vellum
