#pragma once
// The advisory lock that every writer of one of our files (containers, the stamp library)
// holds across reading, changing and replacing it, so that two processes writing one file
// (two viewers on one document, two people's dialogs on one stamp library) never lose each
// other's changes. While it is held, the writer may also remove the temporaries that a
// killed writer left (replaceFileContent's removeStale).
//
// The lock is flock on the folder of the file (the end of its chain of links): it exists
// whether or not the file does, survives the rename that replaces the file, and leaves no
// lock file in the person's folder. Writers of other files in the folder wait for each
// other too, for the few milliseconds a save takes. Each lock opens the folder anew, so
// two writers in one process exclude each other as two processes do.
//
// Waits up to five seconds for another holder. Where the folder cannot be opened or the
// file system offers no locks, the writer goes on unlocked, as before locks existed.
#include <chrono>
#include <string>

namespace vellum::kernel {

class WriterLock {
public:
    explicit WriterLock(const std::string& path);
    ~WriterLock();
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

    // False when another writer held the lock for the whole wait: nothing may be written.
    bool held() const { return held_; }

    // Test seam: the wait before giving up.
    static void setWaitForTesting(std::chrono::milliseconds wait);

private:
    int folder_ = -1;
    bool held_ = true;
};

} // namespace vellum::kernel
